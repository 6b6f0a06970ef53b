// Open TrueType fonts, one per file, face, pixel size and shaping script, kept
// for the backend's lifetime so re-rendering a changing label does not reopen
// its font; and the same faces opened for drawing glyph by glyph, which draws
// the marks a font places beyond its ascent and descent.
#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace engine {

// A face at one pixel size, with its shaper.
struct GlyphFace {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
};

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // `face` is the face of a collection; `script` an ISO 15924 code the font
  // shapes its text for (empty: none). Null when the file cannot be opened;
  // the failure is remembered so a missing font is not retried every frame.
  TTF_Font* get(const std::string& path, int face, int pixel_size, const std::string& script);
  // The same face for drawing glyphs; null members when it cannot be opened.
  GlyphFace glyph_face(const std::string& path, int face, int pixel_size);
  void clear();

 private:
  std::map<std::tuple<std::string, int, int, std::string>, TTF_Font*> fonts_;
  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, int, int>, GlyphFace> glyph_faces_;
};

}  // namespace engine
