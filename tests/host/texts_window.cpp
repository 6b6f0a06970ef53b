// Every language's texts as the window draws them: each character of each
// table text has a glyph in the font its language uses (no empty boxes), one
// sentence of every language is drawn in a real window (skipped without a
// display; the test command runs window tests under Xvfb), and the tutorial
// and versus boxes of each language are drawn off-screen; all are kept as
// screenshots for a person to look at.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scale9_sprite.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"
#include "state/host_language.h"
#include "state/text_boxes.h"
#include "state/texts.h"

#ifndef TESS_SCREENS_DIR
#define TESS_SCREENS_DIR "."
#endif

namespace {

// The code points of a UTF-8 text, line breaks left out.
std::u32string code_points(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    if (code != '\n') out += code;
    i += 1 + extra;
  }
  return out;
}

const char* const kLanguageNames[kLanguageCount] = {"Korean",     "English",
                                                    "Japanese",   "Chinese (traditional)",
                                                    "Spanish",    "Russian",
                                                    "Portuguese", "French",
                                                    "German",     "Chinese (simplified)",
                                                    "Italian",    "Thai",
                                                    "Indonesian", "Vietnamese",
                                                    "Hindi",      "Turkish"};

class TextsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    std::string error;
    backend_ = engine::SdlBackend::create_window("tessolvane texts", 540, 960, &error);
    if (!backend_) GTEST_SKIP() << "no display: " << error;
    engine::Director::instance().set_backend(backend_.get());
  }
  void TearDown() override {
    engine::Director::instance().reset();
    backend_.reset();
    reset_globals();
  }
  std::unique_ptr<engine::SdlBackend> backend_;
};

// Needs no window: the fonts are read as the window's text renderer reads them.
TEST(TextsFontTest, EveryCharacterOfEveryLanguageHasAGlyph) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  ASSERT_EQ(TTF_Init(), 0);
  for (int language = 0; language < kLanguageCount; ++language) {
    const engine::FontFace face = language_font(language);
    const std::string font = engine::FileUtils::instance().full_path_for_filename(face.file);
    ASSERT_TRUE(std::filesystem::exists(font)) << font << " is missing from the assets";
    TTF_Font* ttf = TTF_OpenFontIndex(font.c_str(), 24, face.index);
    ASSERT_NE(ttf, nullptr) << font;
    std::string missing;
    auto check = [&](const char* text) {
      for (char32_t c : code_points(text))
        if (!TTF_GlyphIsProvided32(ttf, c)) missing += " U+" + std::to_string(static_cast<uint32_t>(c));
    };
    for (const char* text : ex_cLangTutorial[language]) check(text);
    for (const char* text : ex_cLangDesc[language]) check(text);
    TTF_CloseFont(ttf);
    EXPECT_TRUE(missing.empty()) << kLanguageNames[language] << " lacks" << missing;
  }
  TTF_Quit();
}

TEST_F(TextsWindowTest, OneSentenceOfEachLanguageIsDrawn) {
  auto& director = engine::Director::instance();
  auto* scene = engine::Scene::create();
  scene->add_child(engine::LayerColor::create(engine::Color4B{30, 34, 48, 255}));
  std::vector<engine::Label*> labels;
  for (int language = 0; language < kLanguageCount; ++language) {
    ex_cLanguage = static_cast<int8_t>(language);
    // Entry 1 of the tutorial: "Tap 2 or more jewels of the same color / to remove them."
    engine::Label* label = create_text_label(tutorial_text(1), 26, engine::Size(700, 0), engine::TextAlign::center);
    label->set_position(360, 1250 - 78.0f * language);
    label->set_anchor_point(engine::Vec2(0.5f, 1.0f));
    scene->add_child(label);
    labels.push_back(label);
  }
  director.run_with_scene(scene);
  backend_->set_keep_last_frame(true);
  for (int frame = 0; frame < 3; ++frame) director.step_frame();

  for (int language = 0; language < kLanguageCount; ++language) {
    EXPECT_TRUE(labels[language]->has_texture()) << kLanguageNames[language] << " was not rendered";
    EXPECT_GT(labels[language]->text_size().width, 100) << kLanguageNames[language];
  }
  std::filesystem::create_directories(TESS_SCREENS_DIR);
  const std::string shot = std::string(TESS_SCREENS_DIR) + "/texts_all_languages.png";
  EXPECT_TRUE(backend_->save_screenshot(shot));
  std::printf("screenshot: %s\n", shot.c_str());
}

// A box of the screens with its text: the popup frame stands in for the
// tutorial box until that picture exists; a grey block marks the OK button.
engine::Node* add_box(engine::Scene* scene, TextTable table, int entry, engine::Size size, engine::Vec2 centre,
                      engine::Vec2 text_at, bool button) {
  auto* box = engine::Scale9Sprite::create_with_sprite_frame_name("popup_bg.webp");
  box->set_preferred_size(size);
  box->set_position(centre);
  scene->add_child(box);
  if (button) {
    auto* ok = engine::LayerColor::create(engine::Color4B{120, 120, 120, 255}, 254, 128);
    ok->set_position(300 - 127, 90 - 64);
    box->add_child(ok);
  }
  engine::Label* label = create_box_label(table, entry);
  label->set_text_color(
      engine::Color4B{70, 30, 100, 255});  // the screens choose their colours; this one reads on the frame
  label->set_position(text_at);
  box->add_child(label);
  return label;
}

// Off-screen at the design size, so each picture shows the texts pixel for
// pixel as a 720 x 1280 screen does.
TEST(TextsBoxesTest, TheTutorialAndVersusBoxesOfEachLanguageAreDrawn) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  auto backend = engine::SdlBackend::create_offscreen(720, 1280);
  ASSERT_NE(backend, nullptr);
  auto& director = engine::Director::instance();
  director.set_backend(backend.get());
  ASSERT_TRUE(engine::SpriteFrameCache::instance().add_sprite_frames_with_file("gfx/etc_popup.plist"));
  std::filesystem::create_directories(TESS_SCREENS_DIR);
  for (int language = 0; language < kLanguageCount; ++language) {
    ex_cLanguage = static_cast<int8_t>(language);
    auto* scene = engine::Scene::create();
    scene->add_child(engine::LayerColor::create(engine::Color4B{30, 34, 48, 255}));
    const engine::Size tutorial(700, 180), popup(600, 540);
    engine::Node* texts[] = {
        add_box(scene, TextTable::tutorial, 1, tutorial, {360, 1120}, {350, 90}, false),
        add_box(scene, TextTable::tutorial, 3, tutorial, {360, 900}, {350, 90}, false),
        add_box(scene, TextTable::desc, 6, popup, {360, 420}, {300, 340}, true),
    };
    director.run_with_scene(scene);
    for (int frame = 0; frame < 2; ++frame) director.step_frame();
    for (engine::Node* node : texts) {
      auto* label = static_cast<engine::Label*>(node);
      EXPECT_TRUE(label->has_texture()) << kLanguageNames[language];
      EXPECT_LE(label->text_size().width, label->dimensions().width) << kLanguageNames[language];
    }
    const std::string shot = std::string(TESS_SCREENS_DIR) + "/texts_boxes_" + std::to_string(language) + ".png";
    EXPECT_TRUE(backend->save_screenshot(shot));
  }
  std::printf("screenshots: %s/texts_boxes_N.png\n", TESS_SCREENS_DIR);
  director.reset();
  engine::SpriteFrameCache::instance().remove_all();
  reset_globals();
}

}  // namespace
