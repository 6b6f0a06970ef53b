// The stage tools given a path that is no stage file: a directory, a device,
// a FIFO or a huge file is refused at once with one line naming it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/stage_commands.h"

namespace {

// Calls run_stage_command with paths that are not usable stage files and checks the status, the
// output and the error text. run() collects the three into an Outcome, and the fixture gives each
// test a fresh directory for its files. The FIFO and /dev/zero cases would hang or never finish if
// a tool simply opened and read them, so their returning at all is part of the test.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_stage_command(args, out, err);
  return {status, out.str(), err.str()};
}

class StagePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tess-paths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion too, so the next test, which uses the same path, starts with an
  // empty directory.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(StagePaths, NonFilesAreRefusedWithOneLine) {
  const std::string fifo = path("pipe.dat");
  // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait for
  // ever; the tool has to look at the file type first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The .txt ending makes the directory look like a stage text, so the name alone cannot decide.
  const std::string dir_txt = path("folder.txt");
  std::filesystem::create_directories(dir_txt);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"check", dir_.string()}, "is a directory"},
      {{"check", dir_txt}, "is a directory"},
      {{"decode", dir_.string()}, "is a directory"},
      {{"encode", dir_txt, "-o", path("x.dat")}, "is a directory"},
      {{"check", "/dev/zero"}, "is a device"},
      {{"decode", "/dev/zero"}, "is a device"},
      {{"encode", "/dev/zero", "-o", path("x.dat")}, "is a device"},
      {{"check", fifo}, "is a FIFO"},
      {{"decode", fifo}, "is a FIFO"},
      {{"render", fifo, "-o", path("x.png")}, "is a FIFO"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, 1) << c.args[0] << " " << c.args[1];
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    // One newline in the error text means one line of message.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST_F(StagePaths, OversizedFilesAreReadOnlyToTheirLimit) {
  const std::string big_dat = path("big.dat"), big_txt = path("big.txt");
  {
    // The temporary stream is closed at the end of the statement, so the data is on disk before
    // the tools run. 5 << 20 is 5 * 1048576 = 5242880, the size named in the messages.
    std::ofstream(big_dat) << std::string(5 << 20, 'S');
    std::ofstream(big_txt) << std::string(5 << 20, 'S');
  }
  Outcome o = run({"check", big_dat});
  EXPECT_EQ(o.status, 1);
  // check reports a bad size on the normal output, while decode below reports it as an error.
  EXPECT_NE(o.out.find("5242880 bytes, not 300"), std::string::npos) << o.out;
  o = run({"decode", big_dat});
  EXPECT_NE(o.err.find("5242880 bytes, not 300"), std::string::npos) << o.err;
  o = run({"encode", big_txt, "-o", path("x.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("more than a stage text can hold"), std::string::npos) << o.err;
  // A refused encode must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(path("x.dat")));
}

}  // namespace
