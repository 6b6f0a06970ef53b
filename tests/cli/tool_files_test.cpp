// The tools and the game never lose a file: every file named on a command
// line is read through the bounded reader (a folder, a device or a FIFO is
// refused at once), and every file written is written whole beside its
// target and renamed over it, so a full disk leaves the old file and an exit
// code that says so.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tool_process.h"

namespace {

namespace fs = std::filesystem;
using tool_process::ToolRun;

const std::string kCli = tool_process::program("TESS_CLI_UNDER_TEST", TESS_CLI_BIN);
const std::string kGame = tool_process::program("TESS_GAME_UNDER_TEST", TESS_GAME_BIN);
const std::string kSource = TESS_SOURCE_DIR;

// Each test's own folder.
class Scratch : public tool_process::Scratch {
 public:
  Scratch() : tool_process::Scratch("tess-tool-files") {}
};

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every command of `tessolvane-cli --help` that reads a file it is given (and
// the game's --scenario), with IN standing for that file. Each name is the
// one a command looks at for its kind ("map0001.txt" for the tuner, ".atlas"
// for an atlas, and so on).
struct Reader {
  std::vector<std::string> argv;  // "IN:name" is the file under test, "OUT" the scratch folder
};

std::vector<Reader> readers() {
  const std::string table = kSource + "/assets/stages/design.csv";
  const std::string skeleton = std::string(TESS_ASSET_DIR) + "/ani/game/portal_b_top.json";
  const std::string atlas = std::string(TESS_ASSET_DIR) + "/ani/game/portal_b_top.atlas";
  return {
      {{kCli, "stage", "decode", "IN:in.dat"}},
      {{kCli, "stage", "encode", "IN:in.txt", "-o", "OUT/x.dat"}},
      {{kCli, "stage", "encode", "IN:in.txt", "-d", "OUT"}},
      {{kCli, "stage", "check", "IN:in.dat"}},
      {{kCli, "stage", "check", "IN:in.txt"}},
      {{kCli, "stage", "render", "IN:in.txt", "-o", "OUT/x.png"}},
      {{kCli, "stage", "generate", "IN:design.csv", "-d", "OUT"}},
      {{kCli, "stage", "generate", table, "--shapes", "IN:shapes.def", "-d", "OUT"}},
      {{kCli, "stage", "tune", "IN:map0001.txt", "--plays", "1", "--jobs", "1"}},
      {{kCli, "stage", "validate", "--exceptions", "IN:exceptions.list", "--sample", "1", "--plays", "1"}},
      {{kCli, "stage", "edit", "IN:in.txt"}},
      {{kCli, "scenario", "IN:in.scn"}},
      {{kCli, "scenario", "IN:in.scn", "--screenshot", "OUT/x.png"}},
      {{kCli, "sim", "--file", "IN:map0001.txt", "--plays", "1", "--jobs", "1"}},
      {{kCli, "sim", "--file", "IN:map0001.dat", "--plays", "1", "--jobs", "1"}},
      {{kCli, "asset", "check", "IN:in.json"}},
      {{kCli, "asset", "check", "IN:in.atlas"}},
      {{kCli, "asset", "check", "IN:in.plist"}},
      {{kCli, "asset", "check", skeleton, "--atlas", "IN:in.atlas"}},
      {{kCli, "asset", "pose", "IN:in.json", "--atlas", atlas, "--animation", "animation", "--time", "0"}},
      {{kCli, "asset", "pose", skeleton, "--atlas", "IN:in.atlas", "--animation", "animation", "--time", "0"}},
      {{kGame, "--headless", "--scenario", "IN:in.scn"}},
  };
}

// A directory, /dev/zero and a FIFO, each under every name a reader wants:
// every command returns at once with an error, reading nothing without end.
TEST(ToolFiles, EveryReaderRefusesFoldersDevicesAndFifosAtOnce) {
  Scratch scratch;
  std::vector<ToolRun> runs;
  for (const char* kind : {"folder", "zero", "fifo"}) {
    const fs::path dir = scratch.path() / kind;
    fs::create_directories(dir);
    for (const Reader& reader : readers()) {
      ToolRun run;
      for (const std::string& a : reader.argv) {
        if (a.rfind("IN:", 0) == 0) {
          const fs::path in = dir / a.substr(3);
          std::error_code ec;
          if (!fs::exists(fs::symlink_status(in, ec))) {
            if (std::string(kind) == "folder") fs::create_directories(in);
            if (std::string(kind) == "zero") fs::create_symlink("/dev/zero", in);
            if (std::string(kind) == "fifo") ::mkfifo(in.c_str(), 0600);
          }
          run.argv.push_back(in.string());
        } else if (a.rfind("OUT", 0) == 0) {
          const fs::path out = scratch.path() / ("out-" + std::to_string(runs.size()));
          fs::create_directories(out);
          run.argv.push_back(out.string() + a.substr(3));
        } else {
          run.argv.push_back(a);
        }
      }
      runs.push_back(run);
    }
  }
  tool_process::run_all(runs, scratch.path(), 20);
  for (const ToolRun& run : runs) {
    SCOPED_TRACE(tool_process::describe(run));
    EXPECT_FALSE(run.timed_out) << "still running after 20 s";
    EXPECT_GT(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("not a file"), std::string::npos) << run.err;
  }
}

// A tmpfs of a few pages, mounted for the test (the test is skipped where
// mounting is not allowed), and filled to the last byte.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    mount_ = scratch_.path() / "full";
    fs::create_directories(mount_);
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                   << "); the full-disk writers need one (run as root, or with CAP_SYS_ADMIN)";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
  }
  // Fills what is left of the tmpfs.
  void fill() {
    std::ofstream filler(mount_ / "filler", std::ios::binary);
    const std::string block(4096, 'F');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  Scratch scratch_;
  fs::path mount_;
  bool mounted_ = false;
};

TEST_F(FullDisk, EveryWriterLeavesTheOldFileAndSaysWhy) {
  const fs::path in = scratch_.path() / "in";
  fs::create_directories(in);
  const std::string stage_txt = (fs::path(kSource) / "assets/stages/map0001.txt").string();
  const std::string stage_dat = (in / "map0001.dat").string();
  const std::string table = kSource + "/assets/stages/design.csv";
  {
    ToolRun encode{{kCli, "stage", "encode", stage_txt, "-o", stage_dat}};
    std::vector<ToolRun> one{encode};
    tool_process::run_all(one, scratch_.path(), 20);
    ASSERT_EQ(one[0].status, 0) << one[0].err;
  }
  write(in / "shot.scn", "stage " + stage_txt + "\nstart\nframes 1\n");
  // The designer's source the tuner rewrites, in the full folder itself.
  fs::copy_file(stage_txt, mount_ / "map0001.txt");
  struct Writer {
    std::vector<std::string> argv;
    std::string target;  // a file in the tmpfs that exists before the run
  };
  const std::string m = mount_.string();
  const std::vector<Writer> writers = {
      {{kCli, "stage", "decode", stage_dat, "-o", m + "/decoded.txt"}, "decoded.txt"},
      {{kCli, "stage", "encode", stage_txt, "-o", m + "/encoded.dat"}, "encoded.dat"},
      {{kCli, "stage", "encode", stage_txt, "-d", m}, "map0001.dat"},
      {{kCli, "stage", "render", stage_txt, "-o", m + "/board.png"}, "board.png"},
      {{kCli, "stage", "generate", table, "--only", "map0007", "-d", m}, "map0007.txt"},
      {{kCli, "stage", "generate", table, "--only", "map0008", "-o", m + "/one.txt"}, "one.txt"},
      {{kCli, "stage", "tune", m + "/map0001.txt", "--plays", "1", "--jobs", "1"}, "map0001.txt"},
      {{kCli, "stage", "validate", "--sample", "1", "--plays", "1", "--jobs", "1", "--json", m + "/report.json"},
       "report.json"},
      {{kCli, "texts", "render", "--lang", "1", "--table", "host", "--entry", "0", "-o", m + "/text.png"}, "text.png"},
      {{kCli, "scenario", (in / "shot.scn").string(), "--screenshot", m + "/shot.png"}, "shot.png"},
      {{kCli, "sim", "1", "--plays", "1", "--jobs", "1", "--json", m + "/sim.json"}, "sim.json"},
      {{kCli, "sim", "1", "--plays", "1", "--jobs", "1", "--csv", m + "/sim.csv"}, "sim.csv"},
      {{kCli, "sim", "1", "--plays", "1", "--jobs", "1", "--plot", m + "/plot.png"}, "plot.png"},
      {{kCli, "sim", "1", "--plays", "1", "--jobs", "1", "--log", m + "/sim.log"}, "sim.log"},
      {{kGame, "--headless", "--frames", "2", "--data", (in / "data").string(), "--screenshot", m + "/game.png"},
       "game.png"},
      {{kGame, "--headless", "--scenario", (in / "shot.scn").string(), "--screenshot", m + "/game-scenario.png"},
       "game-scenario.png"},
  };
  // Each target holds the designer's earlier file; one more page than a
  // small target needs is never free.
  std::map<std::string, std::string> before;
  for (const Writer& w : writers) {
    const fs::path target = mount_ / w.target;
    if (!fs::exists(target)) write(target, "the earlier " + w.target + "\n");
    before[w.target] = tool_process::slurp(target);
  }
  fill();
  std::vector<ToolRun> runs;
  for (const Writer& w : writers) runs.push_back({w.argv});
  tool_process::run_all(runs, scratch_.path(), 30);
  for (size_t i = 0; i < writers.size(); ++i) {
    const ToolRun& run = runs[i];
    SCOPED_TRACE(tool_process::describe(run));
    EXPECT_FALSE(run.timed_out);
    EXPECT_GT(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(tool_process::slurp(mount_ / writers[i].target), before[writers[i].target]);
  }
  // Nothing half-written is left beside the targets.
  for (const auto& entry : fs::directory_iterator(mount_)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// /dev/full takes no byte: a writer whose target is a device writes there
// directly and reports the failure instead of a success.
TEST(ToolFiles, AWriteToADeviceThatFailsIsReported) {
  Scratch scratch;
  const std::string stage_txt = (fs::path(kSource) / "assets/stages/map0001.txt").string();
  std::vector<ToolRun> runs = {
      {{kCli, "stage", "render", stage_txt, "-o", "/dev/full"}},
      {{kCli, "texts", "render", "--lang", "1", "--table", "host", "--entry", "0", "-o", "/dev/full"}},
      {{kCli, "sim", "1", "--plays", "1", "--jobs", "1", "--json", "/dev/full"}},
      {{kCli, "stage", "generate", kSource + "/assets/stages/design.csv", "--only", "map0007", "-o", "/dev/full"}},
  };
  tool_process::run_all(runs, scratch.path(), 20);
  for (const ToolRun& run : runs) {
    SCOPED_TRACE(tool_process::describe(run));
    EXPECT_GT(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  }
}

}  // namespace
