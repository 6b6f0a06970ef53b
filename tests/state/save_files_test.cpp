/*
 * Checks how the game's saved state survives on disk by comparing raw file bytes with the globals
 * in memory. A test typically loads once to get defaults, then changes globals and calls a write
 * function, or plants bytes in a file, and loads again as a restarted game would. Calls that would
 * send a snapshot to the host are recorded in `host_`, so tests can check both that one was sent
 * and what it carried. The last test forks real processes to interrupt a write part way.
 */
#include "state/save_files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/atomic_file.h"
#include "state/progress.h"
#include "state_fixture.h"

namespace {

using SaveFilesTest = StateTest;

// Starts the game's state as a new process would: fresh globals, then load.
void start_again() {
  // The reset must come first: a load replaces only the bytes a file holds, so values left in
  // memory could pass for loaded ones.
  reset_globals();
  load_global_state();
}

TEST_F(SaveFilesTest, FirstRunCreatesAllFiveFilesWithDefaults) {
  load_global_state();
  EXPECT_TRUE(ex_bFirst);
  EXPECT_EQ(ex_nProbIdx, 0);
  // Byte 3 is the start counter, already 1 after the first load.
  EXPECT_EQ(read_bytes(kInfoFile), (std::vector<uint8_t>{0, 1, 0, 1, 0}));
  auto prob = read_bytes(kProbFile);
  ASSERT_EQ(prob.size(), 5000u);
  EXPECT_EQ(prob[0], 4);
  EXPECT_EQ(std::count(prob.begin(), prob.end(), 5), 4999);
  EXPECT_EQ(read_bytes(kTimeFile), std::vector<uint8_t>(19, 0));
  // Gold 20 in four bytes, five items of 2 in two bytes each, then a four-byte score of 0: 4 + 10
  // + 4 = 18 bytes.
  EXPECT_EQ(read_bytes(kItemFile), (std::vector<uint8_t>{20, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0}));
  auto uuid = read_bytes(kUuidFile);
  ASSERT_EQ(uuid.size(), 38u);
  EXPECT_EQ(uuid[36], 0);
  EXPECT_EQ(uuid[37], 0);
  EXPECT_EQ(std::strlen(ex_szUuid), 36u);
  EXPECT_TRUE(host_.calls.empty()) << "start-up never sends a snapshot";
}

TEST_F(SaveFilesTest, StartCounterRisesToTenAndStaysThere) {
  load_global_state();
  const char* uuid_first = ex_szUuid;
  // Copied because the global buffer behind the pointer is reset and refilled by the restarts
  // below.
  std::string first(uuid_first);
  for (int run = 2; run <= 12; ++run) {
    start_again();
    EXPECT_FALSE(ex_bFirst);
    // Reads the file, not the global, so this also shows that loading itself saves the raised
    // counter: run 9 gives 9, run 12 still gives 10.
    EXPECT_EQ(read_bytes(kInfoFile)[3], std::min(run, 10)) << "run " << run;
  }
  EXPECT_EQ(std::string(ex_szUuid), first) << "the identifier is made once";

  // A value above ten must be neither raised nor pulled back to ten by the next start.
  ex_cInfo[3] = 100;  // the sign-in offer was made
  infoWrite();
  start_again();
  EXPECT_EQ(ex_cInfo[3], 100);
}

// An identifier file that opens but holds no identifier is replaced at start,
// so the device never goes without one.
TEST_F(SaveFilesTest, IdentifierFileWithoutAnIdentifierIsReplaced) {
  load_global_state();
  const std::string good(ex_szUuid);
  std::vector<uint8_t> damaged(good.begin(), good.end());
  damaged[8] = 'x';
  // In turn: an empty file, the right size but all zeros, one wrong character at full length, and
  // an identifier cut off after 20 characters.
  const std::vector<uint8_t> cases[] = {
      {}, std::vector<uint8_t>(38, 0), damaged, std::vector<uint8_t>(good.begin(), good.begin() + 20)};
  for (const auto& bytes : cases) {
    write_bytes(kUuidFile, bytes);
    start_again();
    EXPECT_EQ(std::strlen(ex_szUuid), 36u) << bytes.size() << " bytes";
    EXPECT_EQ(read_bytes(kUuidFile).size(), 38u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read_bytes(kUuidFile).data())), std::string(ex_szUuid));
  }
  write_bytes(kUuidFile, std::vector<uint8_t>(good.begin(), good.end()));
  start_again();
  EXPECT_EQ(std::string(ex_szUuid), good) << "a valid file is kept as it is, even without its two zeros";
}

TEST_F(SaveFilesTest, CurrentStageIsTheFirstCodeFourOr4999) {
  std::vector<uint8_t> prob(5000, 5);
  // Entries 0 to 36 hold 3, so the first 4 stands at index 37.
  std::fill(prob.begin(), prob.begin() + 37, 3);
  prob[37] = 4;
  write_bytes(kProbFile, prob);
  load_global_state();
  EXPECT_EQ(ex_nProbIdx, 37);

  // With no 4 in the table the search falls back to the last index.
  std::fill(prob.begin(), prob.end(), 2);
  write_bytes(kProbFile, prob);
  start_again();
  EXPECT_EQ(ex_nProbIdx, 4999);
}

TEST_F(SaveFilesTest, ShortFileReplacesOnlyTheBytesItHolds) {
  // 10 bytes: the whole spin time and the two low bytes of the treasure time.
  std::vector<uint8_t> time = {0x10, 0x27, 0, 0, 0, 0, 0, 0, 0x05, 0x01};
  write_bytes(kTimeFile, time);
  write_bytes(kItemFile, {0xE8, 0x03});  // gold 1000, in two bytes
  load_global_state();
  EXPECT_EQ(ex_lSpinTime, 10000);
  // Only bytes 8 and 9 (05 01) are in the file; the upper six keep their zeros, giving 0x0105.
  EXPECT_EQ(ex_lTreasureTime, 0x0105);
  EXPECT_EQ(ex_nTreasureIdx, 0);
  EXPECT_EQ(ex_nGold, 1000);
  EXPECT_EQ(ex_nItem[4], 2);
  EXPECT_EQ(read_bytes(kTimeFile).size(), 10u) << "a successful short read rewrites nothing";
  EXPECT_EQ(read_bytes(kItemFile).size(), 2u);
}

TEST_F(SaveFilesTest, FieldsAreLittleEndianAndPacked) {
  load_global_state();
  ex_lSpinTime = 0x0102030405060708;
  ex_lTreasureTime = -2;
  ex_nTreasureIdx = 0x1234;
  ex_cTreasureStar = 7;
  ASSERT_TRUE(timeWrite());
  // Eight bytes, eight bytes, two and one, with no padding: 19 in all. The negative time is two's
  // complement, so -2 is FE followed by seven FF.
  EXPECT_EQ(read_bytes(kTimeFile), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                         0xFF, 0xFF, 0x34, 0x12, 7}));
  ex_nGold = -1;
  ex_nItem[0] = 300;
  ex_nArcdScore = 65536;
  ASSERT_TRUE(itemscoreWrite(false, false));
  auto item = read_bytes(kItemFile);
  // 300 is 0x012C, so its low byte 44 comes before 1, directly after the four bytes of gold.
  EXPECT_EQ(std::vector<uint8_t>(item.begin(), item.begin() + 6),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 44, 1}));
  // The score starts at offset 14, after the gold and five items; 65536 is 0x00010000, hence the
  // lone 1 in the third byte.
  EXPECT_EQ(std::vector<uint8_t>(item.begin() + 14, item.end()), (std::vector<uint8_t>{0, 0, 1, 0}));

  start_again();
  // Times no clock reaches (past the year 9999, before 1970) read as none saved.
  EXPECT_EQ(ex_lSpinTime, 0);
  EXPECT_EQ(ex_lTreasureTime, 0);
  EXPECT_EQ(ex_nTreasureIdx, 0x1234);
  EXPECT_EQ(ex_nGold, -1);
  EXPECT_EQ(ex_nItem[0], 300);
  EXPECT_EQ(ex_nArcdScore, 65536);
  // Times within the clock's range read back byte for byte.
  ex_lSpinTime = 0x0000000304050607;
  // Both times need a fifth byte, so the upper half of the field is tested too.
  ex_lTreasureTime = 0x0000003A01020304;
  ASSERT_TRUE(timeWrite());
  start_again();
  EXPECT_EQ(ex_lSpinTime, 0x0000000304050607);
  EXPECT_EQ(ex_lTreasureTime, 0x0000003A01020304);
}

TEST_F(SaveFilesTest, WriteBeforeFirstReadDoesNothing) {
  // Nothing has been loaded yet, so writing now would put unloaded globals on disk; even the send
  // flag is ignored.
  EXPECT_FALSE(infoWrite());
  EXPECT_FALSE(probWrite(true));
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(path(kInfoFile)));
}

TEST_F(SaveFilesTest, UnwritableDirectoryIsSkippedSilently) {
  // A directory that cannot exist: its parent is a plain file.
  write_bytes("plain", {1});
  engine::FileUtils::instance().set_writable_path(path("plain") + "/saves/");
  load_global_state();
  EXPECT_TRUE(ex_bFirst);
  EXPECT_EQ(ex_nGold, 20);
  EXPECT_EQ(ex_nProbIdx, 0);
  EXPECT_EQ(std::strlen(ex_szUuid), 36u) << "the identifier still exists in memory";
  EXPECT_FALSE(infoWrite());
  setChargeGold(100);
  EXPECT_EQ(ex_nGold, 120) << "the state changes even when the file cannot be written";
}

TEST_F(SaveFilesTest, SendFlagsPickTheHostMethod) {
  load_global_state();
  probWrite(false);
  // The second flag only picks the method; without the first, nothing is sent.
  itemscoreWrite(false, true);
  EXPECT_TRUE(host_.calls.empty());
  probWrite(true);
  itemscoreWrite(true, false);
  itemscoreWrite(true, true);
  ASSERT_EQ(host_.calls.size(), 3u);
  EXPECT_EQ(host_.calls[0].method, "doInfoChange");
  EXPECT_EQ(host_.calls[1].method, "doInfoChange");
  EXPECT_EQ(host_.calls[2].method, "doMultiPlayResult");
  // JNI notation for a method taking an int array and a byte array and returning void.
  EXPECT_EQ(host_.calls[2].descriptor, "([I[B)V");
}

TEST_F(SaveFilesTest, SnapshotLayout) {
  load_global_state();
  ex_nArcdScore = 777;
  ex_nGold = 55;
  ex_nItem[3] = -4;
  ex_cInfo[2] = 2;
  ex_cInfo[4] = 0x11;
  ex_cProb[4999] = 3;
  doArcdPlayResult();
  ASSERT_EQ(host_.calls.size(), 1u);
  const auto& call = host_.calls[0];
  EXPECT_EQ(call.method, "doArcdPlayResult");
  auto numbers = std::get<std::vector<int32_t>>(call.args[0]);
  auto bytes = std::get<std::vector<int8_t>>(call.args[1]);
  // Score, gold, then the five items; the 16-bit -4 must keep its sign when widened.
  EXPECT_EQ(numbers, (std::vector<int32_t>{777, 55, 2, 2, 2, -4, 2}));
  // Three single bytes precede the 5000 stage codes, so code 4999 lands at index 5002.
  ASSERT_EQ(bytes.size(), 5003u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 4);
  EXPECT_EQ(bytes[5002], 3);
}

// A writer killed at any step leaves the old file or the new one, never a mix.
TEST_F(SaveFilesTest, KilledWriterLeavesOldOrNewContent) {
  load_global_state();
  const std::vector<uint8_t> old_prob = read_bytes(kProbFile);
  for (int kill_at = 1; kill_at <= 5; ++kill_at) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Static because the hook lambda captures nothing and still has to know the step.
      static int target;
      target = kill_at;
      set_atomic_write_hook([](int step) {
        // Status 0 means the hook stopped the write at the wanted step; reaching the `_exit(1)`
        // below means that step never came. `_exit` also keeps the child from running the test
        // program's own exit handlers.
        if (step == target) ::_exit(0);
      });
      std::memset(ex_cProb, 2, sizeof ex_cProb);
      probWrite(false);
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the hook ran at step " << kill_at;
    auto now = read_bytes(kProbFile);
    bool is_old = now == old_prob;
    bool is_new = now == std::vector<uint8_t>(5000, 2);
    EXPECT_TRUE(is_old || is_new) << "torn file after a kill at step " << kill_at;
    // Kills at steps 1 to 4 must leave the old table; by step 5 the new one is already in place.
    EXPECT_EQ(is_new, kill_at == 5) << "step " << kill_at;
    // Every later run starts from a sound file again.
    write_bytes(kProbFile, old_prob);
  }
}

}  // namespace
