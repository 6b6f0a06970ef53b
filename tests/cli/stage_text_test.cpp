// The text form of a stage file: an exact inverse of the bytes, and a parser
// that names the line of a mistake.
#include "cli/stage_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using stage::Bytes;

// A plain stage: every cell a random jewel, refilled from above, no exits.
Bytes plain_stage() {
  // The braces set every byte to zero. Parts not filled in below stay zero, which is why the text
  // of this stage has no "unread" line.
  Bytes b{};
  for (int x = 0; x < 9; ++x) {
    b[stage::offset::exits + x] = 'Q';
    b[stage::offset::entries + x] = 'Q';
    for (int y = 1; y <= 9; ++y) b[stage::cell_index(stage::offset::cells, x, y)] = 'S';
  }
  b[stage::offset::moves] = 20;
  b[stage::offset::goal_kind] = 1;
  b[stage::offset::goal_count] = 10;
  for (int i = 0; i < 5; ++i) b[stage::offset::initial_weights + i] = b[stage::offset::refill_weights + i] = 20;
  b[stage::offset::star1] = 40;
  b[stage::offset::star2] = 70;
  // These digits appear in the text as "target 005000", which the tests below search for and
  // replace; changing a value in this function means changing those strings too.
  for (int i = 0; i < 6; ++i) b[stage::offset::target + i] = "005000"[i];
  return b;
}

// Goes from bytes to text and back. A parse failure is recorded with its line and the whole text,
// and zeros are returned so that the caller can go on.
Bytes round_trip(const Bytes& b) {
  stage::TextError error;
  const auto back = stage::from_text(stage::to_text(b), &error);
  EXPECT_TRUE(back) << "line " << error.line << ": " << error.message << "\n" << stage::to_text(b);
  return back.value_or(Bytes{});
}

TEST(StageText, AnyBytesComeBackUnchanged) {
  // Random files hold every code, unread bytes and a target that is not text.
  std::mt19937 random(1234);
  // The generator has a fixed seed, so the same 200 files are tried on every run and a failure can
  // be repeated.
  for (int trial = 0; trial < 200; ++trial) {
    Bytes b;
    // Keeps the low eight bits of each 32-bit number, so all byte values can occur.
    for (uint8_t& byte : b) byte = static_cast<uint8_t>(random());
    EXPECT_EQ(round_trip(b), b) << stage::to_text(b);
  }
  // The two extremes, all bits clear and all bits set, are tried by hand because random bytes will
  // practically never give them.
  Bytes zeros{};
  EXPECT_EQ(round_trip(zeros), zeros);
  Bytes ones;
  ones.fill(255);
  EXPECT_EQ(round_trip(ones), ones);
}

TEST(StageText, EveryByteValueInEveryPictureSurvives) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int value = 0; value < 256; ++value) {
    Bytes b = plain_stage();
    // The value goes into each of the three pictures, both edge rows, the character table and an
    // unread byte, because the text form may spell the same code differently in each.
    b[stage::cell_index(stage::offset::cells, 3, 4)] = static_cast<uint8_t>(value);
    b[stage::cell_index(stage::offset::overlays, 5, 9)] = static_cast<uint8_t>(value);
    b[stage::cell_index(stage::offset::params, 0, 1)] = static_cast<uint8_t>(value);
    b[stage::offset::exits + 8] = static_cast<uint8_t>(value);
    b[stage::offset::entries + 2] = static_cast<uint8_t>(value);
    b[stage::offset::characters + 4] = static_cast<uint8_t>(value);
    b[stage::offset::unread_b] = static_cast<uint8_t>(value);
    // Fatal, so a broken spelling stops at the first bad value instead of printing up to 256 whole
    // stages.
    ASSERT_EQ(round_trip(b), b) << "value " << value;
  }
}

TEST(StageText, ShowsTheBoardAsAPictureWithNamedFields) {
  Bytes b = plain_stage();
  // Row 9 is printed at the top and row 1 at the bottom, so y = 9 is the first row under the
  // entries.
  b[stage::cell_index(stage::offset::cells, 0, 9)] = 1;   // red jewel, top left
  b[stage::cell_index(stage::offset::cells, 8, 1)] = 22;  // red dice, bottom right
  b[stage::cell_index(stage::offset::params, 8, 1)] = 3;
  b[stage::cell_index(stage::offset::overlays, 4, 5)] = 63;
  b[stage::offset::exits + 2] = 'G';
  b[stage::offset::goal_kind] = 31;
  const std::string text = stage::to_text(b);
  EXPECT_NE(text.find("moves 20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("goal ice 10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("target 005000\n"), std::string::npos) << text;
  // Codes are right-aligned in four characters: "r" has three spaces before it, "dr" two and "bub"
  // one. The searches depend on that exact spacing.
  EXPECT_NE(text.find(" 9 |   r   .   .   .   .   .   .   .   .\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 1 |   .   .   .   .   .   .   .   .  dr\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0 |   Q   Q   G   Q   Q   Q   Q   Q   Q\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 5 |   .   .   .   . bub   .   .   .   .\n"), std::string::npos) << text;
  // Row 1 occurs in more than one picture; this one is from the params, where the dice shows its
  // face 3, while the board picture has "dr" in the same place.
  EXPECT_NE(text.find(" 1 |   .   .   .   .   .   .   .   .   3\n"), std::string::npos) << text;
  // Unused parts stay out of the way.
  EXPECT_EQ(text.find("unread"), std::string::npos) << text;
}

TEST(StageText, AcceptsWhatADesignerWrites) {
  Bytes b = plain_stage();
  std::string text = stage::to_text(b);
  // Short targets pad with zeros, 'S' spells a random jewel, numbers spell codes.
  text.replace(text.find("target 005000"), 13, "target 5000");
  // find() returns the first match, and the board is the first picture in the text, so this edits
  // the board row. The cell already was a random jewel, so 'S' must change nothing.
  text.replace(text.find(" 9 |   ."), 8, " 9 |   S");
  // The number 1 is the code of a red jewel and is the only edit that alters a byte; the expected
  // stage gets the same change below.
  text.replace(text.find(" 8 |   ."), 8, " 8 |   1");
  text += "# a closing comment\n";
  stage::TextError error;
  const auto parsed = stage::from_text(text, &error);
  ASSERT_TRUE(parsed) << error.message;
  b[stage::cell_index(stage::offset::cells, 0, 8)] = 1;
  EXPECT_EQ(*parsed, b);
}

// A mistake made by replacing the first match of from in a good stage. The text in from must
// therefore occur first on the line meant: " 9 |" is first met in the board picture.
struct BadText {
  const char* what;
  const char* from;  // text to replace in a good stage
  const char* to;
  int line;          // expected line of the message; 0 for the whole text
  const char* says;  // part of the message
};

class StageTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(StageTextErrors, NameTheLine) {
  const BadText& bad = GetParam();
  std::string text = stage::to_text(plain_stage());
  const size_t at = text.find(bad.from);
  // Fatal, because replace() with npos as its position would throw.
  ASSERT_NE(at, std::string::npos) << bad.from;
  text.replace(at, std::string(bad.from).size(), bad.to);
  stage::TextError error;
  EXPECT_FALSE(stage::from_text(text, &error)) << text;
  // The lines can be counted from the text: moves 4, goal 5, target 6, stars 7, colours 8, refill
  // 9, characters 10, the two character limits 11 and 12, a blank 13, board 14, and rows 10, 9 and
  // 8 on 15, 16 and 17. A new field in the text form shifts all the numbers after it.
  EXPECT_EQ(error.line, bad.line) << error.message;
  EXPECT_NE(error.message.find(bad.says), std::string::npos) << error.message;
}

// The decoded text starts with three comment lines, then moves on line 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageTextErrors,
    ::testing::Values(BadText{"unknown field", "moves 20", "moovs 20", 4, "unknown field 'moovs'"},
                      BadText{"bad number", "moves 20", "moves twenty", 4, "'twenty' is not a number"},
                      BadText{"number too big", "moves 20", "moves 300", 4, "'300' is not a number"},
                      BadText{"missing field", "moves 20\n", "", 0, "'moves' is missing"},
                      BadText{"unknown goal", "goal red", "goal rubies", 5, "unknown goal kind 'rubies'"},
                      BadText{"long target", "target 005000", "target 0050000", 6, "six characters"},
                      BadText{"short weights", "colours 20 20 20 20 20", "colours 20 20", 8, "needs 5 values"},
                      BadText{"bad character", "characters - - - -", "characters zb - - -", 10, "KIND:CHANCE"},
                      BadText{"unknown cell", " 9 |   .", " 9 |  xx", 16, "unknown board code 'xx'"},
                      BadText{"short row", " 9 |   .   .", " 9 |   .", 16, "8 cells, not 9"},
                      BadText{"row twice", " 8 |", " 9 |", 17, "row 9 of board given twice"},
                      BadText{"row out of range", " 8 |", "11 |", 17, "numbered 0..10"},
                      BadText{"missing row", " 8 |   .   .   .   .   .   .   .   .   .\n", "", 0, "10 rows, not 11"},
                      BadText{"row outside a picture", "board\n", "", 14, "outside 'board'"}),
    [](const ::testing::TestParamInfo<BadText>& info) {
      std::string name = info.param.what;
      // gtest allows only letters, digits and underscores in a case name, so the spaces are
      // replaced.
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
