/*
 * Turns a text request into measured lines or a drawn surface. Both go through the same lay_out
 * step, so the breaks that are measured are the breaks that are drawn. The chosen lines are then
 * joined with newlines for a single render call.
 */
#include "engine/sdl/text_render.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/line_break.h"
#include "engine/sdl/font_cache.h"

namespace engine {

namespace {

TTF_Font* font_for(FontCache& fonts, const TextRequest& request) {
  // Rounds to the nearest whole pixel and asks for at least 1: 17.5 gives 18, 0.3 gives 1.
  int pixel_size = std::max(1, static_cast<int>(std::lround(request.size)));
  return fonts.get(request.font_path, request.face_index, pixel_size, request.script);
}

int line_width(TTF_Font* font, const std::string& line) {
  int w = 0, h = 0;
  // A line that cannot be measured counts as width 0, as an empty one does.
  if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextLayout lay_out(TTF_Font* font, const TextRequest& request) {
  TextLayout layout;
  if (!font) return layout;
  layout.ok = true;
  layout.line_height = TTF_FontLineSkip(font);
  auto width_of = [font](const std::string& line) { return static_cast<float>(line_width(font, line)); };
  layout.lines = break_lines(request.text, request.max_width, request.language, width_of);
  for (const std::string& line : layout.lines) layout.widths.push_back(line_width(font, line));
  return layout;
}

}  // namespace

TextLayout lay_out_text(FontCache& fonts, const TextRequest& request) {
  return lay_out(font_for(fonts, request), request);
}

SDL_Surface* render_text_surface(FontCache& fonts, const TextRequest& request) {
  if (request.text.empty()) return nullptr;
  TTF_Font* font = font_for(fonts, request);
  if (!font) return nullptr;
  TextLayout layout = lay_out(font, request);
  std::string lines;
  for (size_t i = 0; i < layout.lines.size(); ++i) lines += (i == 0 ? "" : "\n") + layout.lines[i];
  int align = request.align == TextAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
              : request.align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                  : TTF_WRAPPED_ALIGN_LEFT;
  // The alignment is stored in the font, not passed to the render call, so it must be set before
  // each render.
  TTF_SetFontWrappedAlign(font, align);
  // Wrap length 0: SDL_ttf breaks only at the '\n' placed above.
  return TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

}  // namespace engine
