// Text drawn by SDL_ttf: each line shaped by HarfBuzz for the request's script
// (without it Devanagari vowel signs stay after their consonant), broken into
// lines by engine/line_break and drawn white on transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend.h"

struct SDL_Surface;

namespace engine {

class FontCache;

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> widths;  // pixel width of each line
  int line_height = 0;      // distance between baselines
  bool ok = false;          // false when the font cannot be opened
};

// The drawn text's alpha, row by row from the top.
struct TextCoverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
  uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

TextLayout lay_out_text(FontCache& fonts, const TextRequest& request);
// Null when the font cannot be opened or the text is empty; the caller frees it.
SDL_Surface* render_text_surface(FontCache& fonts, const TextRequest& request);

}  // namespace engine
