// Where lines break: at every '\n', and past the room at the places the
// Unicode rules (and, for Thai, its dictionary of words) allow.
#include "engine/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character is 10 px wide, so a room of 10 n holds n characters.
float ten_per_character(const std::string& text) {
  float width = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) width += 10;
  return width;
}

TEST(LineBreakTest, LinesBreakWhereTheirLanguageAllows) {
  struct Case {
    const char* name;
    std::string text;
    float room;
    std::string language;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"written breaks stay, even when all fits", "Tap it\n\nnow", 0, "en", {"Tap it", "", "now"}},
      {"at spaces, which end no line", "Tap two jewels now", 100, "en", {"Tap two", "jewels now"}},
      {"after a hyphen", "well-known jewels", 60, "en", {"well-", "known", "jewels"}},
      {"a no-break space holds a mark to its word", "Touchez-la\u00a0!", 110, "fr", {"Touchez-", "la\u00a0!"}},
      {"a word wider than the room stays whole", "Spezialkombination ok", 50, "de", {"Spezialkombination", "ok"}},
      {"between Japanese characters, never before 。", "宝石を消そう。", 60, "ja", {"宝石を消そ", "う。"}},
      {"Korean keeps its words whole", "특수 스킬을 얻을 수 있어요", 50, "ko", {"특수", "스킬을", "얻을 수", "있어요"}},
      {"Korean breaks inside a word too long for the room", "없앨수있어요", 40, "ko", {"없앨수있", "어요"}},
      {"between Thai words", "กำจัดอัญมณีสีแดง", 70, "th", {"กำจัด", "อัญมณี", "สีแดง"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::break_lines(c.text, c.room, c.language, ten_per_character), c.lines) << c.name;
}

}  // namespace
