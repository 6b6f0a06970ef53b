#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>

namespace engine {

FontCache::~FontCache() { clear(); }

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

void FontCache::clear() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
}

}  // namespace engine
