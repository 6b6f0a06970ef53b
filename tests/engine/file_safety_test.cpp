// The engine's file and clock helpers that keep the game's files whole: the
// atomic writer, the bounded reader, the clock held in its range, and the
// skeleton reader's name index on a long chain of bones.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/atomic_file.h"
#include "engine/bounded_read.h"
#include "engine/clock.h"
#include "engine/skeleton_data.h"

namespace {

namespace fs = std::filesystem;

class FileSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tess-file-safety-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(FileSafety, TheWriterReplacesWholeKeepsPermissionsAndRefusesAFolder) {
  const fs::path target = dir_ / "stage.txt";
  std::string why;
  ASSERT_TRUE(write_file_atomically(target.string(), std::string("first\n"), &why)) << why;
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(write_file_atomically(target.string(), std::string("second\n"), &why)) << why;
  EXPECT_EQ(read(target), "second\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_FALSE(fs::exists(dir_ / "stage.txt.tmp"));
  // A link to the file stays a link; the file it names takes the new bytes.
  fs::create_symlink(target, dir_ / "link.txt");
  ASSERT_TRUE(write_file_atomically((dir_ / "link.txt").string(), std::string("third\n"), &why)) << why;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(read(target), "third\n");

  EXPECT_FALSE(write_file_atomically(dir_.string(), std::string("x"), &why));
  EXPECT_NE(why.find("Is a directory"), std::string::npos) << why;
  EXPECT_FALSE(write_file_atomically((dir_ / "no/such/folder.txt").string(), std::string("x"), &why));
  EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
  // A device is written in place, and its failure is reported.
  EXPECT_FALSE(write_file_atomically("/dev/full", std::string("x"), &why));
  EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
  EXPECT_TRUE(write_file_atomically("/dev/null", std::string("x"), &why)) << why;
  // A FIFO nobody reads is refused at once, not waited on.
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(write_file_atomically(fifo.string(), std::string("x"), &why));
}

// Writers of one folder take turns: while another program holds the
// folder's lock, a replacement waits, and lands once it is let go.
TEST_F(FileSafety, AWriterWaitsForTheFolderItsTargetIsIn) {
  const fs::path target = dir_ / "map0001.txt";
  std::ofstream(target) << "old\n";
  const int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    write_file_atomically(target.string(), std::string("new\n"));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  EXPECT_EQ(read(target), "old\n");
  ::close(held);
  writer.join();
  EXPECT_EQ(read(target), "new\n");
}

TEST_F(FileSafety, TheReaderReadsToItsLimitAndRefusesWhatIsNoFile) {
  const fs::path big = dir_ / "big";
  std::ofstream(big) << std::string(100000, 'x');
  engine::BoundedRead r = engine::read_bounded(big.string(), 1000);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.too_large);
  EXPECT_EQ(r.data.size(), 1000u);
  EXPECT_EQ(r.size, 100000u);
  r = engine::read_bounded(big.string(), 1 << 20);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.too_large);
  EXPECT_EQ(r.data.size(), 100000u);
  for (const char* path : {"/dev/zero", "/tmp", "/no/such/file"}) {
    r = engine::read_bounded(path, 1 << 20);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.data.empty()) << path;
  }
  // Files of /proc say they are empty and are not: what is read counts.
  r = engine::read_bounded("/proc/self/status", 1 << 20);
  EXPECT_TRUE(r.ok);
  EXPECT_GT(r.data.size(), 0u);
}

// A clock set at the end of its range stays there as frames go by, and no
// difference of two times overflows.
TEST(ClockRange, TheFixedClockIsHeldInItsRange) {
  namespace clock = engine::clock;
  clock::set_fixed(INT64_MAX);
  EXPECT_EQ(clock::wall_seconds(), clock::kLatestSecond);
  clock::advance(3600);
  EXPECT_EQ(clock::wall_seconds(), clock::kLatestSecond);
  int64_t seconds = 0, micro = 0;
  clock::time_of_day(seconds, micro);
  EXPECT_EQ(seconds, clock::kLatestSecond);
  clock::set_fixed(INT64_MIN);
  EXPECT_EQ(clock::wall_seconds(), clock::kEarliestSecond);
  clock::set_fixed(1000000);
  EXPECT_EQ(clock::wall_seconds(), 1000000);
  clock::set_real();
  EXPECT_TRUE(clock::in_range(clock::wall_seconds()));

  EXPECT_EQ(clock::seconds_between(INT64_MIN, 1700000000), INT64_MAX);
  EXPECT_EQ(clock::seconds_between(INT64_MAX, 0), -INT64_MAX);
  EXPECT_EQ(clock::seconds_between(INT64_MAX, INT64_MIN), INT64_MIN);
  EXPECT_EQ(clock::seconds_between(1000, 1600), 600);
  EXPECT_FALSE(clock::in_range(-1));
  EXPECT_FALSE(clock::in_range(clock::kLatestSecond + 1));
}

std::string chain(int bones, const std::string& extra_bone) {
  std::string text = R"({"skeleton":{"spine":"4.1"},"bones":[{"name":"b0","skin":true})";
  for (int i = 1; i < bones; ++i)
    text += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + "\"" +
            (i % 2 ? R"(,"skin":true)" : "") + "}";
  text += extra_bone;
  text += R"(],"slots":[{"name":"tip","bone":"b)" + std::to_string(bones - 1) + R"("},{"name":"root","bone":"b0"}],)";
  text += R"("skins":[{"name":"default","attachments":{}},{"name":"tip","bones":["b)" + std::to_string(bones - 1) +
          R"(","b)" + std::to_string(bones - 2) + R"("],"attachments":{}}],"animations":{}})";
  return text;
}

// Names found through the index are the ones a search in order finds: a
// parent by its name, the first of two bones of one name, nothing for an
// unknown one; and a skin's bones make every ancestor active, however the
// walks up the chain meet.
TEST(SkeletonChain, ParentsAndSkinsAreFoundByNameAlongALongChain) {
  const int n = 2000;
  auto data = engine::parse_skeleton_json(chain(n, R"(,{"name":"b5","parent":"b0"})"), 1);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->bones.size(), static_cast<size_t>(n + 1));
  for (int i = 1; i < n; ++i) ASSERT_EQ(data->bones[i].parent, i - 1) << i;
  EXPECT_EQ(data->bones[n].parent, 0);
  EXPECT_EQ(data->find_bone("b5"), 5);
  EXPECT_EQ(data->find_bone("b1999"), 1999);
  EXPECT_EQ(data->find_bone("nosuch"), -1);
  EXPECT_EQ(data->find_slot("root"), 1);
  EXPECT_EQ(data->slots[0].bone, n - 1);

  engine::SkeletonData by_hand = *data;
  by_hand.bone_index.clear();
  by_hand.slot_index.clear();
  EXPECT_EQ(by_hand.find_bone("b5"), 5);
  EXPECT_EQ(by_hand.find_slot("root"), 1);

  const std::vector<bool> without = engine::active_bones(*data, nullptr);
  const std::vector<bool> with = engine::active_bones(*data, data->find_skin("tip"));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(without[i], i % 2 == 0 && i != 0) << i;  // odd bones and the root need a skin
    EXPECT_TRUE(with[i]) << i;
  }
}

}  // namespace
