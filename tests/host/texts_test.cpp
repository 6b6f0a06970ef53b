// The two text tables: complete in every language, really translated, and
// looked up in English until the host names another language.
#include "state/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/globals.h"
#include "state/host_entry.h"
#include "state/number_format.h"

namespace {

// Walks the text one character at a time: the lead byte tells how many bytes follow, and each of
// those must start with the bits 10. It checks this byte pattern, not which code point the bytes
// encode. An empty text is valid.
bool is_valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The shifts isolate the lead bits: 0xC3 >> 5 is 6, so one byte follows; 0xE3 >> 4 is 14, so
    // two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80 matches none and
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The negative case is tested first because i is unsigned and adding -1 to 0 would wrap. The
    // loop runs only while i < s.size(), so size() - 1 cannot wrap either.
    if (extra < 0 || i + extra > s.size() - 1) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += 1 + extra;
  }
  return true;
}

// Joins both tables of one language, tutorial entries first, so an entry number e in a failure
// message means description e - kTutorialTextCount once it reaches kTutorialTextCount. The
// pointers are copied, not the texts.
std::vector<const char*> row(int language) {
  std::vector<const char*> texts(ex_cLangTutorial[language], ex_cLangTutorial[language] + kTutorialTextCount);
  texts.insert(texts.end(), ex_cLangDesc[language], ex_cLangDesc[language] + kDescTextCount);
  return texts;
}

TEST(TextsTest, EveryLanguageHasEveryEntryTranslated) {
  const auto english = row(1);
  for (int language = 0; language < 16; ++language) {
    const auto texts = row(language);
    int same_as_english = 0;
    for (size_t e = 0; e < texts.size(); ++e) {
      // This has to be an ASSERT: the next line builds a std::string from the pointer, which is
      // undefined for null.
      ASSERT_NE(texts[e], nullptr) << "language " << language << " entry " << e;
      std::string text = texts[e];
      EXPECT_FALSE(text.empty()) << "language " << language << " entry " << e;
      EXPECT_TRUE(is_valid_utf8(text)) << "language " << language << " entry " << e;
      // Searches for a backslash followed by the letter n. A real line break is a single character
      // and passes.
      EXPECT_EQ(text.find("\\n"), std::string::npos) << "a written-out line break in language " << language;
      if (language != 1 && text == english[e]) ++same_as_english;
    }
    // Only words that read the same in both ("Error.") may match the English row.
    EXPECT_LE(same_as_english, 1) << "language " << language;
  }
}

TEST(TextsTest, EnglishTextsAreTheGamesOwn) {
  EXPECT_STREQ(ex_cLangTutorial[1][0], "Remove the red jewels.");
  EXPECT_STREQ(ex_cLangTutorial[1][20], "Eliminates all jewels\nof the same color");
  // The review request and the versus error as a native speaker writes them.
  EXPECT_STREQ(ex_cLangDesc[1][0], "Enjoying the game?\nPlease leave a review!");
  EXPECT_STREQ(ex_cLangDesc[1][7], "Error. Returning to the menu.");
  EXPECT_STREQ(ex_cLangDesc[1][3],
               "When you sync your account,\nyou can import most recent data\neven if the app has been deleted\nor "
               "the device has been changed.\nProceed now?");
  EXPECT_STREQ(ex_cLangDesc[1][9], "Error.");
}

TEST(TextsTest, LookupFollowsTheHostsLanguage) {
  reset_globals();
  EXPECT_STREQ(desc_text(6), "The other player left the room.") << "before the language call";
  // Only the middle argument carries the language code; the other two are empty. The bytes go in
  // with a length, and the string behind them lives until the call returns.
  auto report = [](const std::string& code) {
    host_entry::setCountryLangVername({}, {reinterpret_cast<const int8_t*>(code.data()), code.size()}, {});
  };
  report("ja_JP");
  EXPECT_STREQ(tutorial_text(4), "タップしてみよう！");
  report("ko");
  EXPECT_STREQ(desc_text(5), "잠시만 기다려 주세요...");
  report("xx_YY");
  EXPECT_STREQ(tutorial_text(0), "Remove the red jewels.");
  ex_cLanguage = 42;  // never set so, but a stray value still reads as English
  EXPECT_STREQ(tutorial_text(0), "Remove the red jewels.");
  // No table entry is empty, so "" here means the index lies outside the table. Both ends are
  // covered: 21 is one past the last tutorial entry and -1 is below the first.
  EXPECT_STREQ(tutorial_text(21), "");
  EXPECT_STREQ(desc_text(-1), "");
  reset_globals();
}

TEST(TextsTest, ScriptsBeyondLatinHaveTheirOwnFont) {
  struct Case {
    int language;
    const char* font;
  };
  // The numbers are table rows, not an order of scripts: 5 is Russian and stays on Arial, while
  // 13, Vietnamese, has a font of its own.
  const Case cases[] = {
      {0, kCjkFontFile},      {2, kCjkFontFile},         {3, kCjkFontFile},         {9, kCjkFontFile},
      {11, kThaiFontFile},    {13, kVietnameseFontFile}, {14, kDevanagariFontFile}, {1, "fonts/arial.ttf"},
      {5, "fonts/arial.ttf"}, {15, "fonts/arial.ttf"},
  };
  for (const Case& c : cases) EXPECT_EQ(language_font(c.language).file, c.font) << c.language;
}

}  // namespace

TEST(TextsTest, NumbersAreGroupedAsEachLanguageWritesThem) {
  struct Case {
    int language;
    int64_t value;
    const char* written;
  };
  const Case cases[] = {
      {1, 999, "999"},           {1, 1000, "1,000"},
      {1, 50000, "50,000"},      {1, 12345678, "12,345,678"},
      {8, 50000, "50.000"},      {13, 1300, "1.300"},
      {4, 5000, "5000"},         {4, 50000, "50.000"},
      {5, 50000, "50\u00a0000"}, {7, 1234567, "1\u00a0234\u00a0567"},
      {14, 100000, "1,00,000"},  {14, 12345678, "1,23,45,678"},
      {0, 50000, "50,000"},      {11, 8000, "8,000"},
  };
  for (const Case& c : cases) {
    ex_cLanguage = static_cast<int8_t>(c.language);
    EXPECT_EQ(grouped_number(c.value), c.written) << "language " << c.language;
  }
  ex_cLanguage = 1;
}
