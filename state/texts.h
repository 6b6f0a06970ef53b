// The game's sentences in its 16 languages: ex_cLangTutorial (tutorial and
// booster texts) and ex_cLangDesc (dialogs and notices), both declared in
// globals.h and indexed by ex_cLanguage. Every language has every entry.
#pragma once

#include <string>

#include "engine/backend.h"
#include "engine/math.h"

namespace engine {
class Label;
}

constexpr int kTutorialTextCount = 21;
constexpr int kDescTextCount = 10;

// Fonts for the scripts the bundled Latin font lacks (asset names).
constexpr const char* kCjkFontFile = "fonts/NotoSansCJK-Regular.ttc";
constexpr const char* kThaiFontFile = "fonts/Loma.ttf";
constexpr const char* kDevanagariFontFile = "fonts/NotoSansDevanagari-Regular.ttf";
constexpr const char* kVietnameseFontFile = "fonts/NotoSans-Regular.ttf";

// Entry `entry` in the current language; "" for an entry outside the table.
// A language index outside 0..15 reads as English.
const char* tutorial_text(int entry);
const char* desc_text(int entry);

// The font that covers every character of a language's texts.
const char* language_font_file(int language);
// The current language's font, or the bundled Latin font when the asset tree
// lacks it.
const char* text_font_file();
// A label for a table text (the "system font" of the screens): drawn in the
// current language's font so no character shows as an empty box.
engine::Label* create_text_label(const std::string& text, float size, engine::Size dimensions = {},
                                 engine::TextAlign align = engine::TextAlign::left);
