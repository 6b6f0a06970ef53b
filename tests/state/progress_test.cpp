/*
 * Checks how stage clears, cloud merges, purchases and rewards change the saved progress. The
 * tests call the state functions directly and then look in up to three places: the globals, the
 * bytes of the save files and the calls the recording host received. Each test starts from loaded
 * defaults: gold 20, two of each booster, stage index 0 current and the rest locked. Merge tests
 * take a snapshot of the local state, alter a few entries and feed it back, so whatever they leave
 * alone agrees with the local side. Table tests begin each row with fresh_start, so no row
 * inherits from the one before.
 */
#include "state/progress.h"

#include <cstring>
#include <thread>

#include "state/save_files.h"
#include "state/state_lock.h"
#include "state_fixture.h"

namespace {

class ProgressTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Loading needs the directory and the reset globals from the base SetUp, and the writes refuse
    // to run before it.
    load_global_state();
    host_.calls.clear();
  }
  // A snapshot as the host would send it: the local one with changes.
  Snapshot remote() { return make_snapshot(); }
  // The sizes are fixed: seven numbers, and three info bytes followed by 5000 stage codes. The
  // code of stage index i is therefore at bytes[3 + i].
  void merge(const Snapshot& s) { setSavedData(s.numbers.data(), 7, s.bytes.data(), 5003); }
};

TEST_F(ProgressTest, StageClearUnlocksTheNextAndSends) {
  // Codes 1 to 3 are the stars of a cleared stage, 4 is the current stage and 5 a locked one.
  // Clearing index 0 turns its 4 into 2 and the 5 behind it into 4.
  stageClear(0, 2);
  EXPECT_EQ(ex_cProb[0], 2);
  EXPECT_EQ(ex_cProb[1], 4);
  EXPECT_EQ(ex_nProbIdx, 1);
  EXPECT_EQ(read_bytes(kProbFile)[1], 4);
  ASSERT_EQ(host_.calls.size(), 1u);
  EXPECT_EQ(host_.calls[0].method, "doInfoChange");

  stageClear(0, 1);  // a replay with fewer stars keeps the better result
  EXPECT_EQ(ex_cProb[0], 2);
  stageClear(0, 3);
  EXPECT_EQ(ex_cProb[0], 3);
  EXPECT_EQ(ex_cProb[1], 4) << "a replay never locks or skips the frontier";
  EXPECT_EQ(ex_cProb[2], 5);
}

TEST_F(ProgressTest, ClearingTheLastStageUnlocksNothing) {
  std::memset(ex_cProb, 3, sizeof ex_cProb);
  ex_cProb[4999] = 4;
  // Index 4999 is the last slot, so there is no following code to turn into 4. The current index
  // still moves on to 5000, one past the array.
  stageClear(4999, 1);
  EXPECT_EQ(ex_cProb[4999], 1);
  EXPECT_EQ(ex_nProbIdx, 5000);
}

TEST_F(ProgressTest, TreasureStarsCountOnlyWhileNoChestAndStage31Open) {
  // The gain is the new stars minus those already held, where code 4 counts as none: a replay from
  // 1 to 3 stars takes the total from 3 to 5. The total stays at 15 once it is there.
  struct Case {
    const char* what;
    int8_t old_code, stars;
    bool stage31_open;
    int64_t chest_time;
    int8_t star_before, star_after;
  };
  const Case cases[] = {
      {"first clear adds the stars", 4, 2, true, 0, 3, 5},
      {"replay adds the difference", 1, 3, true, 0, 3, 5},
      {"replay with fewer stars adds nothing", 3, 1, true, 0, 3, 3},
      {"stage 31 still locked", 4, 3, false, 0, 3, 3},
      {"a chest is already placed", 4, 3, true, 12345, 3, 3},
      {"already 15 stars", 4, 3, true, 0, 15, 15},
  };
  for (const Case& c : cases) {
    fresh_start();
    // Indices 0 to 39 count as cleared, which leaves index 40 as the stage under test. Stage 31 is
    // index 30, and code 5 locks it again in the row that needs it.
    std::memset(ex_cProb, 3, 40);
    ex_cProb[30] = c.stage31_open ? 3 : 5;
    ex_cProb[40] = c.old_code;
    ex_lTreasureTime = c.chest_time;
    ex_cTreasureStar = c.star_before;
    stageClear(40, c.stars);
    EXPECT_EQ(ex_cTreasureStar, c.star_after) << c.what;
  }
}

TEST_F(ProgressTest, MergeAdvancesTheFrontierAndRaisesStars) {
  Snapshot s = remote();
  const int8_t local[] = {3, 2, 4};
  const int8_t remote_codes[] = {3, 3, 1, 4, 5};
  std::memcpy(ex_cProb, local, sizeof local);
  // Index 1 rises from 2 to 3 stars. Index 2 is current locally but cleared remotely, so it takes
  // the 1, and the merge goes on to make index 3 current.
  std::memcpy(s.bytes.data() + 3, remote_codes, sizeof remote_codes);
  merge(s);
  const int8_t want[] = {3, 3, 1, 4, 5};
  EXPECT_EQ(0, std::memcmp(ex_cProb, want, sizeof want));
  EXPECT_EQ(read_bytes(kProbFile)[2], 1);
  EXPECT_EQ(read_bytes(kProbFile)[3], 4);
  EXPECT_TRUE(host_.calls.empty()) << "a merge never sends a snapshot back";
}

TEST_F(ProgressTest, MergeStopsAtTheRemoteFrontierAndNeverLowersStars) {
  Snapshot s = remote();
  const int8_t local[] = {3, 3, 2, 3, 4};
  // Index 0 keeps its 3 against a remote 1. The remote 4 at index 1 ends the merge, so the 3 at
  // index 2 does not raise the local 2, and the 3 at index 4 does not clear the local current
  // stage.
  const int8_t remote_codes[] = {1, 4, 3, 3, 3};  // the remote copy is behind from index 1
  std::memcpy(ex_cProb, local, sizeof local);
  std::memcpy(s.bytes.data() + 3, remote_codes, sizeof remote_codes);
  merge(s);
  EXPECT_EQ(0, std::memcmp(ex_cProb, local, sizeof local));
}

TEST_F(ProgressTest, MergeRules) {
  // The first five values go into the snapshot and the last five are what the globals must hold
  // afterwards. A remote package byte of -1 has every bit set and is refused whole, not masked
  // down to the two known bits.
  struct Case {
    const char* what;
    int32_t remote_gold, remote_item0;
    int8_t remote_review, remote_counter, remote_packages;
    int32_t gold, item0;
    int8_t review, counter, packages;
  };
  // Local: gold 20, boosters 2, review 0, counter 1, packages 0x01.
  const Case cases[] = {
      {"lower gold is ignored", 5, 2, 0, 1, 0, 20, 2, 0, 1, 0x01},
      {"higher values win", 900, 40, 2, 9, 0x10, 900, 40, 2, 9, 0x11},
      {"booster above 32765 ignored", 20, 32766, 0, 1, 0, 20, 2, 0, 1, 0x01},
      {"booster of exactly 32765 taken", 20, 32765, 0, 1, 0, 20, 32765, 0, 1, 0x01},
      {"package bits are or-ed", 20, 2, 0, 1, 0x10, 20, 2, 0, 1, 0x11},
      {"counter of the sign-in offer taken", 20, 2, 0, 100, 0, 20, 2, 0, 100, 0x01},
      {"review byte out of range kept local", 20, 2, 127, 1, 0, 20, 2, 0, 1, 0x01},
      {"counter out of range kept local", 20, 2, 0, 50, 0, 20, 2, 0, 1, 0x01},
      {"unknown package bits kept local", 20, 2, 0, 1, -1, 20, 2, 0, 1, 0x01},
  };
  for (const Case& c : cases) {
    fresh_start();
    // The package bit is set before the snapshot is taken, so a row with remote packages 0 shows
    // that a merge does not clear it.
    ex_cInfo[4] = 0x01;
    Snapshot s = remote();
    // Entry 0 is the arcade score, which stays as it is here. Gold is entry 1 and the boosters
    // follow from entry 2.
    s.numbers[1] = c.remote_gold;
    s.numbers[2] = c.remote_item0;
    s.bytes[0] = c.remote_review;
    s.bytes[1] = c.remote_counter;
    s.bytes[2] = c.remote_packages;
    merge(s);
    EXPECT_EQ(ex_nGold, c.gold) << c.what;
    EXPECT_EQ(ex_nItem[0], c.item0) << c.what;
    EXPECT_EQ(ex_cInfo[2], c.review) << c.what;
    EXPECT_EQ(ex_cInfo[3], c.counter) << c.what;
    EXPECT_EQ(ex_cInfo[4], c.packages) << c.what;
  }
  EXPECT_EQ(read_bytes(kItemFile)[0], 20) << "the item file holds the merged values";
}

TEST_F(ProgressTest, MergeIgnoresProgressCodesOutsideTheirRange) {
  for (int8_t bad : {int8_t{-128}, int8_t{-7}, int8_t{6}, int8_t{127}}) {
    fresh_start();
    const int8_t local[] = {3, 4};
    std::memcpy(ex_cProb, local, sizeof local);
    Snapshot s = remote();
    // The bad code is tried on a cleared stage and on the current one, since a merge treats the
    // two differently.
    const int8_t remote_codes[] = {bad, bad};
    std::memcpy(s.bytes.data() + 3, remote_codes, sizeof remote_codes);
    merge(s);
    EXPECT_EQ(ex_cProb[0], 3) << int{bad};
    EXPECT_EQ(ex_cProb[1], 4) << int{bad} << " at the current stage";
    EXPECT_NE(read_bytes(kProbFile)[1], static_cast<uint8_t>(bad)) << int{bad} << " never reaches the file";
  }
}

// Gold and boosters stop at their field's largest value on every credit.
TEST_F(ProgressTest, CreditsStopAtTheFieldsLargestValue) {
  setChargeGold(2000000000);
  // The gold would reach 4000000020, beyond the 2147483647 an int32_t can hold.
  setChargeGold(2000000000);
  EXPECT_EQ(ex_nGold, INT32_MAX);
  setRewardGold(2000000000);
  EXPECT_EQ(ex_nGold, INT32_MAX);

  fresh_start();
  Snapshot s = remote();
  s.numbers[1] = INT32_MAX;
  merge(s);
  setChargeGold(30001);
  setChargeGold(100);
  EXPECT_EQ(ex_nGold, INT32_MAX) << "a purchase after a cloud save of the largest gold";
  // Byte 3 is the top byte of the little-endian gold. 0x7F there shows that the capped, still
  // positive value was saved.
  EXPECT_EQ(read_bytes(kItemFile)[3], 0x7F);

  fresh_start();
  // Each package adds 3 to the boosters it covers, and 32765 + 3 is one more than an int16_t
  // holds. The first purchase caps boosters 0 to 2, the second also caps 3 and 4.
  for (int16_t& n : ex_nItem) n = 32765;
  setChargeGold(5001);
  setChargeGold(30001);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ex_nItem[k], INT16_MAX) << "booster " << k;
}

TEST_F(ProgressTest, MergeOfWrongSizedArraysIsIgnored) {
  Snapshot s = remote();
  // These values would show up in the gold and in stage index 0 if any of the three malformed
  // calls were taken.
  s.numbers[1] = 99999;
  s.bytes[3] = 3;
  s.bytes[4] = 4;
  setSavedData(s.numbers.data(), 7, s.bytes.data(), 5002);
  setSavedData(s.numbers.data(), 6, s.bytes.data(), 5003);
  setSavedData(nullptr, 7, s.bytes.data(), 5003);
  EXPECT_EQ(ex_nGold, 20);
  EXPECT_EQ(ex_cProb[0], 4);
}

TEST_F(ProgressTest, Purchases) {
  struct Case {
    const char* what;
    std::vector<int32_t> amounts;
    int32_t gold;
    int16_t items[5];
    int8_t packages, charge;
    size_t sends;
  };
  // 5001 and 30001 name packages and are not amounts of gold. The first gives 3 of boosters 0 to
  // 2, the second 1000 gold and 3 of all five. Buying a package again credits it again, while its
  // bit simply stays set.
  const Case cases[] = {
      {"plain gold", {500}, 520, {2, 2, 2, 2, 2}, 0, 1, 1},
      {"first package twice", {5001, 5001}, 20, {8, 8, 8, 2, 2}, 0x01, 1, 2},
      {"second package", {30001}, 1020, {5, 5, 5, 5, 5}, 0x10, 1, 1},
      {"zero and negative change nothing", {0, -30}, 20, {2, 2, 2, 2, 2}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fresh_start();
    for (int32_t a : c.amounts) setChargeGold(a);
    EXPECT_EQ(ex_nGold, c.gold) << c.what;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ex_nItem[k], c.items[k]) << c.what << " booster " << k;
    EXPECT_EQ(ex_cInfo[4], c.packages) << c.what;
    EXPECT_EQ(read_bytes(kInfoFile)[4], c.packages) << c.what;
    EXPECT_EQ(ex_cCharge, c.charge) << c.what;
    EXPECT_EQ(host_.calls.size(), c.sends) << c.what;
    EXPECT_EQ(read_bytes(kItemFile)[0], static_cast<uint8_t>(c.gold & 0xFF)) << c.what;
  }
}

TEST_F(ProgressTest, Rewards) {
  // The leftover 7 shows that a reward of zero still overwrites the last reward, though it credits
  // and sends nothing.
  ex_nRewardGold = 7;
  setRewardGold(0);
  EXPECT_EQ(ex_nRewardGold, 0);
  EXPECT_EQ(ex_nGold, 20);
  EXPECT_TRUE(host_.calls.empty());

  setRewardGold(50);
  EXPECT_EQ(ex_nRewardGold, 50);
  EXPECT_EQ(ex_nGold, 70);
  EXPECT_EQ(read_bytes(kItemFile)[0], 70);
  ASSERT_EQ(host_.calls.size(), 1u);
  EXPECT_EQ(host_.calls[0].method, "doInfoChange");
}

// Purchases arriving on another thread land between frames: none is lost and
// a frame never sees the gold change under it.
TEST_F(ProgressTest, HostThreadWritersAreSerialisedWithFrames) {
  set_host_transport(nullptr);
  std::thread host([] {
    for (int i = 0; i < 200; ++i) setChargeGold(1);
  });
  int torn_frames = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // The guard lives until the end of the loop body, so both reads of the gold fall under one
    // lock. The yield between them invites the host thread to write there.
    StateGuard frame_lock(g_StateLock());
    int32_t at_start = ex_nGold;
    std::this_thread::yield();
    if (ex_nGold != at_start) ++torn_frames;
  }
  // The join comes before the last read, so all 200 credits are in: 20 + 200 = 220.
  host.join();
  EXPECT_EQ(torn_frames, 0);
  EXPECT_EQ(ex_nGold, 220);
}

}  // namespace
