// The one place that chooses how a language's texts are drawn: the font file
// that covers its characters, the face of the CJK collection that draws
// characters the way that language writes them, the script the text is shaped
// for and the rules its lines break by.
#pragma once

#include <string>

#include "engine/backend.h"
#include "engine/math.h"

namespace engine {
class Label;
}

// Fonts for the scripts the bundled Latin font lacks (asset names).
constexpr const char* kCjkFontFile = "fonts/NotoSansCJK-Regular.ttc";
constexpr const char* kThaiFontFile = "fonts/Loma.ttf";
constexpr const char* kDevanagariFontFile = "fonts/NotoSansDevanagari-Regular.ttf";
constexpr const char* kVietnameseFontFile = "fonts/NotoSans-Regular.ttf";

// Faces of the CJK collection.
constexpr int kCjkJapaneseFace = 0;
constexpr int kCjkKoreanFace = 1;
constexpr int kCjkSimplifiedChineseFace = 2;
constexpr int kCjkTraditionalChineseFace = 3;

// The font of a language index (English for one outside 0..15).
engine::FontFace language_font(int language);
// The current language's font; the bundled Latin font (with the language's
// script and rules) when the asset tree lacks the script's font.
engine::FontFace text_font();
// A label for a table text (the "system font" of the screens): drawn in the
// current language's font so no character shows as an empty box.
engine::Label* create_text_label(const std::string& text, float size, engine::Size dimensions = {},
                                 engine::TextAlign align = engine::TextAlign::left);
