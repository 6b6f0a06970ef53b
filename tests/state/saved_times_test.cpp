// Saved times and failed saves: a time file holding a time no clock reaches
// (INT64_MIN, the end of the 64-bit range) reads as no time saved, and the
// menu counts down from it without overflowing; a save that cannot be
// written tells the player once, in their language, and saving resumes at
// the next change.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/scenario_runner.h"
#include "state/host_language.h"
#include "state/text_tables.h"
#include "state_fixture.h"

namespace {

using SavedTimesTest = StateTest;

std::vector<uint8_t> time_file(int64_t spin, int64_t treasure, int16_t index, int8_t stars) {
  std::vector<uint8_t> b(19);
  for (int i = 0; i < 8; ++i) {
    b[i] = static_cast<uint8_t>(static_cast<uint64_t>(spin) >> (8 * i));
    b[8 + i] = static_cast<uint8_t>(static_cast<uint64_t>(treasure) >> (8 * i));
  }
  b[16] = static_cast<uint8_t>(index);
  b[17] = static_cast<uint8_t>(static_cast<uint16_t>(index) >> 8);
  b[18] = static_cast<uint8_t>(stars);
  return b;
}

TEST_F(SavedTimesTest, ATimeOutsideTheClocksRangeReadsAsNoneSaved) {
  struct Case {
    int64_t spin, treasure;
    int64_t spin_read, treasure_read;
  };
  const Case cases[] = {
      {INT64_MIN, INT64_MIN + 33, 0, 0},
      {INT64_MAX, -1, 0, 0},
      {engine::clock::kLatestSecond + 1, 1, 0, 1},
      {engine::clock::kLatestSecond, 999999, engine::clock::kLatestSecond, 999999},
      {1700000000, 0, 1700000000, 0},
  };
  for (const Case& c : cases) {
    write_bytes(kTimeFile, time_file(c.spin, c.treasure, 40, 3));
    reset_globals();
    load_global_state();
    EXPECT_EQ(ex_lSpinTime, c.spin_read) << c.spin;
    EXPECT_EQ(ex_lTreasureTime, c.treasure_read) << c.treasure;
    EXPECT_EQ(ex_nTreasureIdx, 40);
    EXPECT_EQ(ex_cTreasureStar, 3);
  }
}

// The probe's reproducer: the menu over such a file, at a normal clock,
// offers the free gift (and, in the sanitized build, overflows nothing).
TEST_F(SavedTimesTest, TheMenuOverAnInt64MinTimeFileOffersTheFreeGift) {
  write_bytes(kTimeFile, time_file(INT64_MIN, INT64_MIN + 33, 0, 0));
  std::ostringstream out, err;
  {
    ScenarioOptions options;
    options.assets_dir = TESS_ASSET_DIR;
    options.data_dir = dir_.string();
    ScenarioRunner runner(options, out, err);
    std::istringstream script(
        "clock 1700000000\nmenu\nframes 3\nexpect spin_label \"Free Gift\"\nexpect free_spin_ready true\n"
        "expect ex_lSpinTime 0\nexpect ex_lTreasureTime 0\n");
    EXPECT_EQ(runner.run(script, "times.scn"), 0) << err.str();
  }
  // A spin saved at the last second the clock reaches waits its six hours
  // and more, with a countdown that fits the button.
  write_bytes(kTimeFile, time_file(engine::clock::kLatestSecond, 0, 0, 0));
  {
    ScenarioOptions options;
    options.assets_dir = TESS_ASSET_DIR;
    options.data_dir = dir_.string();
    ScenarioRunner runner(options, out, err);
    std::istringstream script("clock 253402300799\nmenu\nframes 3\nexpect spin_label \"06:00:00\"\n");
    EXPECT_EQ(runner.run(script, "latest.scn"), 0) << err.str();
  }
}

// The folder is a regular file's place: nothing can be written under it.
TEST_F(SavedTimesTest, AFailedSaveIsToldOnceAndSavingResumesAtTheNextChange) {
  load_global_state();
  host_.calls.clear();
  ex_cLanguage = 8;  // German
  const std::string saved = g_strProbName;
  auto toasts = [&] {
    std::vector<std::string> texts;
    for (const auto& call : host_.calls)
      if (call.method == "doToastMessage") texts.push_back(std::get<std::string>(call.args[0]));
    return texts;
  };
  std::filesystem::remove_all(dir_);
  std::ofstream(dir_) << "not a folder";
  EXPECT_FALSE(probWrite(false));
  EXPECT_FALSE(timeWrite());
  EXPECT_FALSE(itemscoreWrite(false, false));
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts()[0], table_text(TextTable::host, 8, kHostSaveFailed));
  EXPECT_NE(toasts()[0].find("Speichern fehlgeschlagen"), std::string::npos);
  // A minute later, still failing: told again, once.
  engine::clock::set_fixed(1000000 + 60);
  EXPECT_FALSE(infoWrite());
  EXPECT_FALSE(infoWrite());
  EXPECT_EQ(toasts().size(), 2u);
  // The folder is back: the next change is written, and a later failure is news again.
  std::filesystem::remove(dir_);
  std::filesystem::create_directories(dir_);
  ex_cProb[0] = 3;
  EXPECT_TRUE(probWrite(false));
  EXPECT_EQ(read_bytes(kProbFile)[0], 3);
  EXPECT_EQ(g_strProbName, saved);
  std::filesystem::remove_all(dir_);
  std::ofstream(dir_) << "not a folder";
  EXPECT_FALSE(timeWrite());
  EXPECT_EQ(toasts().size(), 3u);
  std::filesystem::remove(dir_);
  std::filesystem::create_directories(dir_);
}

// Every language has the notice, and each is its own text.
TEST(SaveFailedText, EveryLanguageHasItsOwn) {
  std::set<std::string> seen;
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::string text = table_text(TextTable::host, language, kHostSaveFailed);
    EXPECT_FALSE(text.empty()) << language;
    EXPECT_TRUE(seen.insert(text).second) << language << ": " << text;
  }
}

}  // namespace
