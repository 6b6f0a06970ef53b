// The texts as the game draws them (off-screen, no display needed): every
// text of every language fits its box, Devanagari is shaped, and each CJK
// language draws with its own face of the collection.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "cli/texts_check.h"
#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"
#include "state/host_language.h"
#include "state/text_fonts.h"

namespace {

class TextsDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    backend_ = engine::SdlBackend::create_offscreen(16, 16);
    ASSERT_NE(backend_, nullptr);
  }

  engine::TextRequest request(int language, const std::string& text) const {
    engine::FontFace font = language_font(language);
    engine::TextRequest r;
    r.font_path = engine::FileUtils::instance().full_path_for_filename(font.file);
    r.face_index = font.index;
    r.script = font.script;
    r.language = font.language;
    r.size = 32;
    r.text = text;
    return r;
  }

  std::unique_ptr<engine::SdlBackend> backend_;
};

TEST_F(TextsDrawingTest, EveryTextOfEveryLanguageFitsItsBox) {
  std::string report;
  for (const TextMisfit& misfit : check_texts(*backend_)) report += describe(misfit) + "\n";
  EXPECT_TRUE(report.empty()) << report;

  // The check measures real glyphs: the first English tutorial line is
  // neither empty nor as wide as the box.
  engine::TextLayout english = backend_->lay_out_text(text_request(TextTable::tutorial, 1, 1));
  ASSERT_EQ(english.lines.size(), 2u);
  EXPECT_GT(english.widths[0], 400);
  EXPECT_LT(english.widths[0], 620);
}

// The rows and columns of a drawn text's surface that its ink touches:
// a mark or a tail cut by the surface has ink on the surface's last row.
std::string touched_edges(const engine::TextCoverage& drawn) {
  std::string edges;
  auto row_inked = [&](int y) {
    for (int x = 0; x < drawn.width; ++x)
      if (drawn.at(x, y) != 0) return true;
    return false;
  };
  auto column_inked = [&](int x) {
    for (int y = 0; y < drawn.height; ++y)
      if (drawn.at(x, y) != 0) return true;
    return false;
  };
  if (row_inked(0)) edges += " top";
  if (row_inked(drawn.height - 1)) edges += " bottom";
  if (column_inked(0)) edges += " left";
  if (column_inked(drawn.width - 1)) edges += " right";
  return edges;
}

TEST_F(TextsDrawingTest, NoDrawnTextTouchesItsSurfacesEdge) {
  std::string report;
  int drawn_texts = 0;
  for (int language = 0; language < kLanguageCount; ++language) {
    for (TextTable table : kTextTables) {
      for (int entry = 0; entry < table_size(table); ++entry) {
        engine::TextCoverage drawn = backend_->text_coverage(text_request(table, language, entry));
        if (drawn.width == 0) {
          report += "lang " + std::to_string(language) + " " + table_name(table) + " " + std::to_string(entry) +
                    ": not drawn\n";
          continue;
        }
        ++drawn_texts;
        std::string edges = touched_edges(drawn);
        if (!edges.empty())
          report += "lang " + std::to_string(language) + " " + table_name(table) + " " + std::to_string(entry) +
                    ": ink on the" + edges + " edge\n";
      }
    }
  }
  EXPECT_TRUE(report.empty()) << report;
  EXPECT_GT(drawn_texts, 700);
}

// Where `part` sits best along the width of `whole` (both drawn in the same
// font, so of the same height): the offset with the least difference.
int best_offset(const engine::TextCoverage& whole, const engine::TextCoverage& part) {
  int best = 0;
  long least = std::numeric_limits<long>::max();
  for (int dx = 0; dx + part.width <= whole.width; ++dx) {
    long difference = 0;
    for (int y = 0; y < part.height && y < whole.height; ++y)
      for (int x = 0; x < part.width; ++x) difference += std::abs(whole.at(dx + x, y) - part.at(x, y));
    if (difference < least) least = difference, best = dx;
  }
  return best;
}

TEST_F(TextsDrawingTest, DevanagariIsShapedForItsScript) {
  const int hindi = 14;
  // "kismat": ka with the vowel sign i (written after it, drawn before it),
  // then sa and ma joined by a virama into one conjunct.
  engine::TextRequest shaped = request(hindi, "किस्मत");
  ASSERT_EQ(shaped.script, "Deva");
  engine::TextRequest unshaped = shaped;
  unshaped.script.clear();
  engine::TextCoverage with_script = backend_->text_coverage(shaped);
  engine::TextCoverage without_script = backend_->text_coverage(unshaped);
  ASSERT_GT(with_script.width, 0);
  ASSERT_GT(without_script.width, 0);
  EXPECT_LT(with_script.width, without_script.width) << "the conjunct hides the virama";

  engine::TextCoverage ka = backend_->text_coverage(request(hindi, "क"));
  // The sign's stem (about 8 px at this size) stands left of the consonant.
  EXPECT_GE(best_offset(with_script, ka), 5) << "the vowel sign comes before its consonant";
  EXPECT_LE(best_offset(without_script, ka), 2) << "unshaped, the consonant comes first";
}

TEST_F(TextsDrawingTest, EachCjkLanguageDrawsWithItsOwnFace) {
  struct Case {
    int language;
    const char* family;
  };
  const Case cases[] = {
      {0, "Noto Sans CJK KR"}, {2, "Noto Sans CJK JP"}, {3, "Noto Sans CJK TC"}, {9, "Noto Sans CJK SC"}};
  for (const Case& c : cases) {
    engine::TextRequest r = request(c.language, "直");
    TTF_Font* font = TTF_OpenFontIndex(r.font_path.c_str(), 32, r.face_index);
    ASSERT_NE(font, nullptr) << r.font_path;
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family) << "language " << c.language;
    TTF_CloseFont(font);
  }
  // The face reaches the drawing: the character has a Japanese and a
  // Chinese form.
  engine::TextCoverage japanese = backend_->text_coverage(request(2, "直"));
  engine::TextCoverage traditional = backend_->text_coverage(request(3, "直"));
  ASSERT_GT(japanese.width, 0);
  EXPECT_NE(japanese.alpha, traditional.alpha);
}

}  // namespace
