// `stage check` names each fault that would build no board or silently lose
// part of a stage, and passes a sound one.
#include "cli/stage_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using stage::Bytes;
namespace off = stage::offset;

// Starts from a stage that passes stage::check_stage, edits a few bytes and looks at the findings
// that come back. The three accessors return references into the caller's byte array, so a test
// writes a cell, an overlay or a dice face by column and row. Single faults run as a parameterised
// suite that demands exactly one finding each; warp loops, empty cells and combined faults have
// tests of their own, which search the messages. Columns run from 0 to 8 and board rows from 1 at
// the bottom to 9 at the top, while findings use row 0 for the exits and row 10 for the entries.
uint8_t& cell(Bytes& b, int x, int y) { return b[stage::cell_index(off::cells, x, y)]; }
uint8_t& overlay(Bytes& b, int x, int y) { return b[stage::cell_index(off::overlays, x, y)]; }
uint8_t& face(Bytes& b, int x, int y) { return b[stage::cell_index(off::params, x, y)]; }

// The baseline that the cases edit. It must give no finding itself, because StageFaults allows
// exactly one after an edit; a new check that objects to any value here would break all of those
// cases at once.
Bytes sound_stage() {
  Bytes b{};
  for (int x = 0; x < 9; ++x) {
    b[off::exits + x] = 'Q';
    b[off::entries + x] = 'Q';
    for (int y = 1; y <= 9; ++y) cell(b, x, y) = 'S';
  }
  b[off::moves] = 20;
  b[off::goal_kind] = 1;
  b[off::goal_count] = 10;
  // Five weights of 20 add up to exactly 100, the most that passes. Raising one to 30 therefore
  // gives the 110 that a case below expects, and raising one to 90 gives 170.
  for (int i = 0; i < 5; ++i) b[off::initial_weights + i] = b[off::refill_weights + i] = 20;
  // The second star has to lie above the first; the case that sets star2 to 30 breaks this against
  // the 40 here.
  b[off::star1] = 40;
  b[off::star2] = 70;
  // The target is stored as six digit characters, without the terminating zero of the literal.
  for (int i = 0; i < 6; ++i) b[off::target + i] = "005000"[i];
  return b;
}

// Gives an empty string when there are no findings, so comparing with "" tests for a sound stage
// and prints the unwanted messages when it fails.
std::string all_messages(const std::vector<stage::Finding>& findings) {
  std::string text;
  for (const auto& f : findings) text += f.message + "\n";
  return text;
}

TEST(StageCheck, ASoundStageHasNoFinding) {
  Bytes b = sound_stage();
  // Every kind of object placed the way the board set-up accepts it.
  for (int x : {2, 3})
    for (int y : {4, 5}) cell(b, x, y) = 28;
  // A dice cell needs a face from 1 to 5 in the params picture at the same place; 5 is the upper
  // end.
  cell(b, 0, 1) = 23;
  face(b, 0, 1) = 5;
  // A character slot is a pair of bytes, kind and then chance. Kind 7 has to be listed here for
  // the cell with code 7 below to be accepted.
  b[off::characters] = 7;
  b[off::characters + 1] = 30;
  cell(b, 6, 9) = 7;
  // Web, spider and bubble each lie over a random jewel, away from the 2x2 block and from holes,
  // where they would be flagged.
  overlay(b, 7, 7) = 61;
  overlay(b, 8, 8) = 62;
  overlay(b, 1, 1) = 63;
  // A warp needs the same letter on both edges: the bottom exit of column 1 leads to the top entry
  // of column 7.
  b[off::exits + 1] = 'G';
  b[off::entries + 7] = 'G';
  b[off::entries + 4] = 'X';  // a column that is never refilled from above
  EXPECT_EQ(all_messages(stage::check_stage(b)), "");
}

TEST(StageCheck, AFileOfTheWrongSizeBuildsNoBoard) {
  EXPECT_TRUE(stage::check_size(300).empty());
  const auto findings = stage::check_size(299);
  // Fatal, so that findings[0] is not read from an empty list.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].message.find("299 bytes, not 300"), std::string::npos);
}

// One case of the suite: make() applies a single fault to a sound stage, and says is a part of the
// message it must bring. The text in what also becomes the gtest case name, so it may hold only
// letters, digits and underscores.
struct Fault {
  const char* what;
  std::function<void(Bytes&)> make;
  const char* says;
  int x, y;  // cell named by the finding, -1 for none
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Fault;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.what; }

class StageFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(StageFaults, AreFlagged) {
  const Fault& fault = GetParam();
  Bytes b = sound_stage();
  fault.make(b);
  const auto findings = stage::check_stage(b);
  // Exactly one finding also shows that a fault does not set off a second, misleading message.
  ASSERT_EQ(findings.size(), 1u) << all_messages(findings);
  EXPECT_NE(findings[0].message.find(fault.says), std::string::npos) << findings[0].message;
  EXPECT_EQ(findings[0].x, fault.x);
  EXPECT_EQ(findings[0].y, fault.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageFaults,
    ::testing::Values(
        Fault{"lone_2x2_corner", [](Bytes& b) { cell(b, 3, 3) = 28; }, "without its three partners", 3, 3},
        Fault{"third_of_a_2x2_block",
              [](Bytes& b) {
                for (int x : {3, 4})
                  for (int y : {3, 4}) cell(b, x, y) = 28;
                // This corner touches a complete block, yet the block's cells already belong
                // together and cannot serve as its partners. Only (5, 3) may be flagged, not the
                // block.
                cell(b, 5, 3) = 28;
              },
              "without its three partners", 5, 3},
        Fault{"character_not_in_the_table", [](Bytes& b) { cell(b, 4, 4) = 9; }, "not in the character table", 4, 4},
        Fault{"warp_exit_without_partner", [](Bytes& b) { b[off::exits + 2] = 'H'; }, "no partner column", 2, 0},
        Fault{"warp_entry_without_partner", [](Bytes& b) { b[off::entries + 6] = 'I'; }, "no partner column", 6, 10},
        Fault{"initial_weights_over_100", [](Bytes& b) { b[off::initial_weights + 4] = 30; }, "add up to 110", -1, -1},
        Fault{"refill_weights_over_100", [](Bytes& b) { b[off::refill_weights] = 90; }, "add up to 170", -1, -1},
        Fault{"target_that_does_not_parse", [](Bytes& b) { b[off::target + 3] = 'x'; },
              "does not parse as six decimal digits", -1, -1},
        Fault{"target_with_a_space", [](Bytes& b) { b[off::target] = ' '; }, "does not parse", -1, -1},
        Fault{"web_on_an_empty_cell",
              [](Bytes& b) {
                cell(b, 5, 5) = 0;
                // Without the ice the jewels above would fill the hole, and that second finding
                // would break the count of one.
                cell(b, 5, 6) = 31;  // held up by ice: the hole is meant
                overlay(b, 5, 5) = 61;
              },
              "no object to sit on", 5, 5},
        Fault{"spider_on_a_hole",
              [](Bytes& b) {
                cell(b, 5, 5) = 'Q';
                overlay(b, 5, 5) = 62;
              },
              "no object to sit on", 5, 5},
        Fault{"web_on_a_2x2_block",
              [](Bytes& b) {
                for (int x : {3, 4})
                  for (int y : {3, 4}) cell(b, x, y) = 28;
                // The block is complete and sound on its own, so the only thing left to flag is
                // the web on one of its four cells.
                overlay(b, 4, 4) = 61;
              },
              "2x2 block", 4, 4},
        Fault{"bubble_on_a_hole",
              [](Bytes& b) {
                cell(b, 0, 9) = 'Q';
                overlay(b, 0, 9) = 63;
              },
              "covers a 'Q' cell", 0, 9},
        Fault{"unknown_overlay", [](Bytes& b) { overlay(b, 2, 2) = 64; }, "not a web, spider or bubble", 2, 2},
        Fault{"unknown_cell_code", [](Bytes& b) { cell(b, 1, 2) = 42; }, "not one the board knows", 1, 2},
        Fault{"dice_without_a_face", [](Bytes& b) { cell(b, 1, 2) = 21; }, "face 0, not 1..5", 1, 2},
        Fault{"no_moves", [](Bytes& b) { b[off::moves] = 0; }, "no move", -1, -1},
        Fault{"goal_count_zero", [](Bytes& b) { b[off::goal_count] = 0; }, "never be reached", -1, -1},
        Fault{"goal_kind_not_counted", [](Bytes& b) { b[off::goal_kind] = 42; }, "not a kind the game counts", -1, -1},
        Fault{"stars_out_of_order", [](Bytes& b) { b[off::star2] = 30; }, "do not rise", -1, -1},
        Fault{"every_refill_a_character", [](Bytes& b) { b[off::character_rate] = 100; }, "character rate 100", -1, -1},
        Fault{"goal_bigger_than_the_board",
              [](Bytes& b) {
                b[off::goal_kind] = 63;
                // Two bubbles are asked for and the next line places one, which gives the "2
                // bubble" and "holds 1" of the message.
                b[off::goal_count] = 2;
                overlay(b, 4, 4) = 63;
              },
              "asks for 2 bubble but the board holds 1", -1, -1}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

// Warp codes that close a loop leave no way in from the top: the board moves
// for ever. Each layout is named by the finding it must give.
TEST(StageCheck, WarpLoopsAreFlagged) {
  struct Loop {
    const char* what;
    std::vector<std::pair<int, std::pair<char, char>>> columns;  // column, (bottom exit, top entry)
    const char* says;
  };
  // An exit leads to the column whose entry has the same letter. In the second layout column 1
  // leaves by G into column 5, which leaves by H back into column 1, so neither is refilled from
  // the top.
  const Loop loops[] = {
      {"exit and entry of one column share a letter", {{3, {'G', 'G'}}}, "column 3 links to itself"},
      {"two columns feed each other", {{1, {'G', 'H'}}, {5, {'H', 'G'}}}, "warp loop through columns 1 -> 5 -> 1"},
      {"three columns in a ring", {{0, {'G', 'I'}}, {4, {'H', 'G'}}, {8, {'I', 'H'}}}, "0 -> 4 -> 8 -> 0"},
      {"an ordinary code on both edges", {{6, {'X', 'X'}}}, "column 6 links to itself"},
  };
  for (const Loop& loop : loops) {
    Bytes b = sound_stage();
    for (const auto& [column, codes] : loop.columns) {
      b[off::exits + column] = static_cast<uint8_t>(codes.first);
      b[off::entries + column] = static_cast<uint8_t>(codes.second);
    }
    EXPECT_NE(all_messages(stage::check_stage(b)).find(loop.says), std::string::npos)
        << loop.what << ":\n"
        << all_messages(stage::check_stage(b));
  }
  Bytes chain = sound_stage();  // a chain that ends in a refilled column is sound
  // Column 1 leads to 5 by G and 5 to 7 by H. Column 7 keeps its plain 'Q' exit and column 1 its
  // refilled entry, so the path has a start and an end.
  chain[off::exits + 1] = 'G';
  chain[off::entries + 5] = 'G';
  chain[off::exits + 5] = 'H';
  chain[off::entries + 7] = 'H';
  EXPECT_EQ(all_messages(stage::check_stage(chain)), "");
}

// Code 0 where the board would fill it: objects hang over the hole, or the
// refill reaches it, and the board moves at the first move only.
TEST(StageCheck, CellsThatStartEmptyButWouldFillAreFlagged) {
  Bytes b = sound_stage();
  cell(b, 2, 3) = 0;  // under jewels
  cell(b, 7, 9) = 0;  // at the top of a refilled column
  cell(b, 4, 2) = 0;  // under ice: stays empty, as meant
  cell(b, 4, 3) = 31;
  const auto findings = stage::check_stage(b);
  // The order counts as well: the indexes below expect (2, 3) before (7, 9).
  ASSERT_EQ(findings.size(), 2u) << all_messages(findings);
  EXPECT_NE(findings[0].message.find("(2, 3) starts empty but the objects above it would fill it"), std::string::npos);
  EXPECT_NE(findings[1].message.find("(7, 9) starts empty but the refill would fill it"), std::string::npos);
}

TEST(StageCheck, DuplicateWarpEntriesAndBadFacesAreFlagged) {
  Bytes b = sound_stage();
  // The exit does have a partner, but two entries claim the letter G, so the fault is the
  // duplicate and not a missing column.
  b[off::exits + 0] = 'G';
  b[off::entries + 2] = 'G';
  b[off::entries + 6] = 'G';
  cell(b, 4, 4) = 22;
  face(b, 4, 4) = 9;
  const std::string text = all_messages(stage::check_stage(b));
  EXPECT_NE(text.find("warp entry G above columns 2 and 6"), std::string::npos) << text;
  EXPECT_NE(text.find("shows face 9, not 1..5"), std::string::npos) << text;
}

}  // namespace
