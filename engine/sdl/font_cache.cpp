#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>

namespace engine {

FontCache::~FontCache() { clear(); }

TTF_Font* FontCache::get(const std::string& path, int pixel_size) {
  auto key = std::make_pair(path, pixel_size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixel_size);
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
