// Text measured by SDL_ttf and drawn glyph by glyph: broken into lines by
// engine/line_break, each line shaped by HarfBuzz for the request's script
// (without it Devanagari vowel signs stay after their consonant) and drawn
// white on transparent on a surface that holds every glyph whole, the marks
// above a font's ascent and below its descent too.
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
// Null when the font cannot be opened or the text is empty; the caller frees
// it. The lines' box (widest line by the lines' height) grows by the ink that
// reaches beyond it and by one clear pixel all round.
SDL_Surface* render_text_surface(FontCache& fonts, const TextRequest& request);

}  // namespace engine
