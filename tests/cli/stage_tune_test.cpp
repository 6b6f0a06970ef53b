// The tuner's decisions: reading a probe's wins as a win rate for any number
// of moves, the moves chosen for a file and its re-uses, and the source
// rewritten with the settled figures.
#include "cli/stage_tune.h"

#include <gtest/gtest.h>

#include "cli/stage_bands.h"
#include "cli/stage_text.h"

namespace {

// Wins that took first, first+1, ..., last moves, one each.
std::vector<int> wins_taking(int first, int last) {
  // The list has last - first + 1 entries: 10 to 29 gives 20 wins, so with 20 plays no play was
  // lost.
  std::vector<int> needed;
  for (int m = first; m <= last; ++m) needed.push_back(m);
  return needed;
}

TEST(StageTune, ProbeWinsReadAsAWinRateForFewerMoves) {
  // Four wins out of the 8 plays passed below; the other four were lost and appear only in that
  // count. With 15 moves the wins at 12, 15 and 15 fit, which gives 3 / 8.
  const std::vector<int> needed = {12, 15, 15, 20};
  EXPECT_DOUBLE_EQ(stage::share_within(needed, 8, 11), 0.0);
  EXPECT_DOUBLE_EQ(stage::share_within(needed, 8, 15), 3.0 / 8);
  EXPECT_DOUBLE_EQ(stage::share_within(needed, 8, 99), 0.5) << "losses stay losses";
  // No plays at all must give 0 and not a division by zero.
  EXPECT_DOUBLE_EQ(stage::share_within(needed, 0, 99), 0.0);
}

TEST(StageTune, MovesPutEveryUseInItsBand) {
  struct Case {
    int file;
    std::vector<int> needed;
    int plays;
  };
  for (const Case& c : std::vector<Case>{
           {50, wins_taking(10, 29), 20},   // the climb: one use
           {105, wins_taking(10, 49), 40},  // a spread wide enough for all three uses
           {7, wins_taking(20, 39), 20},    // the first stages: nearly always won
       }) {
    const std::vector<int> uses = stage::uses_of_file(c.file);
    const int m = stage::choose_moves(c.needed, c.plays, uses, 8, 50);
    for (int s : uses) {
      // A reuse is played with fewer moves, so its rate is read at the smaller number. For file
      // 105 each move is worth 1 / 40: 35 moves would win 26 / 40 = 0.65, and two and three fewer
      // 0.60 and 0.575, all between 0.50 and 0.70.
      const double rate = stage::share_within(c.needed, c.plays, m - stage::fold_stage(s).fewer_moves);
      EXPECT_TRUE(stage::band_for_stage(s).holds(rate))
          << "file " << c.file << " stage " << s << " moves " << m << " wins " << rate;
    }
  }
  // File 100 is the last one before the reused files begin, and 101 is the first with later uses.
  EXPECT_EQ(stage::uses_of_file(100), std::vector<int>{100});
  EXPECT_EQ(stage::uses_of_file(101), (std::vector<int>{101, 1101, 2101}));
}

TEST(StageTune, SourceKeepsItsDrawingAndTakesTheNewFigures) {
  const std::string source =
      "# Stage 42: collect red jewels\n"
      "# Tuned: an old figure\n"
      "moves 20\ngoal red 30\ntarget 005000\nstars 40 70\ncolours 20 20 20 20 20\nrefill 20 20 20 20 20\n"
      "characters - - - -\ncharacter_rate 0\ncharacter_max 0\n\nboard\n"
      "10 |   Q   Q   Q   Q   Q   Q   Q   Q   Q\n"
      " 9 |   .   .   .   .   .   .   .   .   .\n"
      " 8 |   .   .   .   .   .   .   .   .   .\n"
      " 7 |   .   .   .   .   .   .   .   .   .\n"
      " 6 |   .   .   .   .   .   .   .   .   .\n"
      " 5 |   .   .   .   .  ice  .   .   .   .\n"
      " 4 |   .   .   .   .   .   .   .   .   .\n"
      " 3 |   .   .   .   .   .   .   .   .   .\n"
      " 2 |   .   .   .   .   .   .   .   .   .\n"
      " 1 |   .   .   .   .   .   .   .   .   .\n"
      " 0 |   Q   Q   Q   Q   Q   Q   Q   Q   Q\n";
  // The new figures are 27 moves, 24 red jewels and a target of 12300. The last argument replaces
  // the old "# Tuned" line and is not added beside it.
  const std::string out = stage::retune_source(source, 27, "red", 24, 12300, "# Tuned: wins 71 %");
  EXPECT_EQ(out.find("an old figure"), std::string::npos);
  // rfind() with position 0 can match only at the very start, so this tests what the text begins
  // with.
  EXPECT_EQ(out.rfind("# Stage 42: collect red jewels\n# Tuned: wins 71 %\n", 0), 0u) << out;
  stage::TextError error;
  const auto before = stage::from_text(source, &error);
  const auto after = stage::from_text(out, &error);
  ASSERT_TRUE(before && after) << error.message;
  EXPECT_EQ((*after)[stage::offset::moves], 27);
  EXPECT_EQ((*after)[stage::offset::goal_count], 24);
  // The five digits of 12300 are padded to the six the file stores. The length is given because
  // the bytes have no terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&(*after)[stage::offset::target]), 6), "012300");
  // Puts the old moves, goal count and target back into a copy; if it then equals the original,
  // all other bytes, the ice cell and the goal kind included, came through unchanged.
  stage::Bytes rest = *after;
  rest[stage::offset::moves] = (*before)[stage::offset::moves];
  rest[stage::offset::goal_count] = (*before)[stage::offset::goal_count];
  for (int i = 0; i < 6; ++i) rest[stage::offset::target + i] = (*before)[stage::offset::target + i];
  EXPECT_EQ(rest, *before) << "nothing else changes";
}

}  // namespace
