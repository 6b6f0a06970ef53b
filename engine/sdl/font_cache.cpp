#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

namespace engine {

FontCache::~FontCache() {
  clear();
  if (library_) FT_Done_FreeType(library_);
}

TTF_Font* FontCache::get(const std::string& path, int face, int pixel_size, const std::string& script) {
  auto key = std::make_tuple(path, face, pixel_size, script);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixel_size, face);
  // A script SDL_ttf does not take leaves the font unshaped, which still draws.
  if (font && !script.empty()) TTF_SetFontScriptName(font, script.c_str());
  fonts_.emplace(std::move(key), font);
  return font;
}

GlyphFace FontCache::glyph_face(const std::string& path, int face, int pixel_size) {
  auto key = std::make_tuple(path, face, pixel_size);
  auto it = glyph_faces_.find(key);
  if (it != glyph_faces_.end()) return it->second;
  GlyphFace glyphs;
  if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  if (library_ && FT_New_Face(library_, path.c_str(), face, &glyphs.face) == 0) {
    // The size SDL_ttf gives the same point size at its 72 dots per inch.
    if (FT_Set_Char_Size(glyphs.face, 0, pixel_size * 64, 72, 72) == 0) {
      glyphs.shaper = hb_ft_font_create_referenced(glyphs.face);
      hb_ft_font_set_load_flags(glyphs.shaper, FT_LOAD_DEFAULT);
    } else {
      FT_Done_Face(glyphs.face);
      glyphs.face = nullptr;
    }
  } else {
    glyphs.face = nullptr;
  }
  glyph_faces_.emplace(std::move(key), glyphs);
  return glyphs;
}

void FontCache::clear() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
  for (auto& [key, glyphs] : glyph_faces_) {
    // The shaper holds a reference of its own to the face.
    if (glyphs.shaper) hb_font_destroy(glyphs.shaper);
    if (glyphs.face) FT_Done_Face(glyphs.face);
  }
  glyph_faces_.clear();
}

}  // namespace engine
