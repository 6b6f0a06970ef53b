/*
 * Turns a language index into the font file, face, script and line-breaking language that a label
 * is drawn with. The index selects a row of kLanguageFonts, text_font then checks that the row's
 * file exists, and create_text_label hands the outcome to the label.
 */
#include "state/text_fonts.h"

#include "engine/file_utils.h"
#include "engine/label.h"
#include "state/host_language.h"
#include "state/texts.h"

namespace {

// The face number selects one font inside a collection file; rows with a single-font file use 0.
struct LanguageFont {
  const char* file;
  int face;
  const char* script;    // ISO 15924
  const char* language;  // BCP 47, for the line-breaking rules
};

constexpr const char* kLatin = engine::Label::kSystemFontFile;

// Indexed by the language index (host_language.h).
constexpr LanguageFont kLanguageFonts[kLanguageCount] = {
    {kCjkFontFile, kCjkKoreanFace, "Hang", "ko"},
    {kLatin, 0, "Latn", "en"},
    {kCjkFontFile, kCjkJapaneseFace, "Hira", "ja"},
    {kCjkFontFile, kCjkTraditionalChineseFace, "Hani", "zh-Hant"},
    {kLatin, 0, "Latn", "es"},
    {kLatin, 0, "Cyrl", "ru"},
    {kLatin, 0, "Latn", "pt"},
    {kLatin, 0, "Latn", "fr"},
    {kLatin, 0, "Latn", "de"},
    {kCjkFontFile, kCjkSimplifiedChineseFace, "Hani", "zh-Hans"},
    {kLatin, 0, "Latn", "it"},
    {kThaiFontFile, 0, "Thai", "th"},
    {kLatin, 0, "Latn", "id"},
    {kVietnameseFontFile, 0, "Latn", "vi"},
    {kDevanagariFontFile, 0, "Deva", "hi"},
    {kLatin, 0, "Latn", "tr"},
};

}  // namespace

engine::FontFace language_font(int language) {
  // Checked before indexing, since -1 or 16 would read outside the table.
  if (language < 0 || language >= kLanguageCount) language = kDefaultLanguage;
  const LanguageFont& font = kLanguageFonts[language];
  return {font.file, font.face, font.script, font.language};
}

engine::FontFace text_font() {
  engine::FontFace font = language_font(text_language());
  // A tree without the script fonts still draws the Latin texts.
  if (!engine::FileUtils::instance().is_file_exist(font.file)) {
    // File and face change together: face 3 for traditional Chinese has meaning only inside the
    // CJK collection. Script and language stay as the row gave them.
    font.file = kLatin;
    font.index = 0;
  }
  return font;
}

engine::Label* create_text_label(const std::string& text, float size, engine::Size dimensions,
                                 engine::TextAlign align) {
  return engine::Label::create_with_font(text, text_font(), size, dimensions, align);
}
