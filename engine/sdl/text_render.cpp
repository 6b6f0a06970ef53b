/*
 * Turns a text request into measured lines and, on demand, into a surface with the text drawn on
 * it. Both ways in pick an SDL_ttf font and run the same layout, so the widths a caller measures
 * are the ones used for alignment when drawing. Drawing then shapes each line with HarfBuzz and
 * has FreeType render its glyphs into a list. Only when that list is complete is the surface's
 * size known, so the glyphs are copied in afterwards.
 */
#include "engine/sdl/text_render.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <algorithm>
#include <cmath>

#include "engine/line_break.h"
#include "engine/sdl/font_cache.h"

namespace engine {

namespace {

// Sizes round to whole pixels, at least 1: 12.5 gives 13, 0.3 gives 1. render_text_surface repeats
// this rounding for its glyph face; the two must agree or glyphs would not fit the measured
// widths.
TTF_Font* font_for(FontCache& fonts, const TextRequest& request) {
  int pixel_size = std::max(1, static_cast<int>(std::lround(request.size)));
  return fonts.get(request.font_path, request.face_index, pixel_size, request.script);
}

// An empty line or a failed measurement counts as 0 wide, so it still has an entry in the widths.
int line_width(TTF_Font* font, const std::string& line) {
  int w = 0, h = 0;
  if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextLayout lay_out(TTF_Font* font, const TextRequest& request) {
  TextLayout layout;
  if (!font) return layout;
  layout.ok = true;
  layout.line_height = TTF_FontLineSkip(font);
  // The same measure decides the breaks and fills `widths`, which stays parallel to `lines`: index
  // i means the same line in both.
  auto width_of = [font](const std::string& line) { return static_cast<float>(line_width(font, line)); };
  layout.lines = break_lines(request.text, request.max_width, request.language, width_of);
  for (const std::string& line : layout.lines) layout.widths.push_back(line_width(font, line));
  return layout;
}

constexpr int kClearMargin = 1;

// One glyph's coverage at its place, from the top left of the text's box.
struct DrawnGlyph {
  // Both can be negative, for ink left of or above the box. `alpha` is packed, `width` bytes a row
  // without padding.
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

// The line shaped for the request's script and language and its glyphs
// rendered, the pen starting `offset` px from the left, on `baseline`.
void shape_line(const GlyphFace& glyphs, const TextRequest& request, const std::string& line, int offset, int baseline,
                std::vector<DrawnGlyph>& drawn) {
  if (line.empty()) return;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, line.c_str(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
  // As SDL_ttf shapes the line it measures: left to right, the script given
  // or none (no script is not guessed from the text).
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  if (!request.script.empty()) hb_buffer_set_script(buffer, hb_script_from_string(request.script.c_str(), -1));
  if (!request.language.empty()) hb_buffer_set_language(buffer, hb_language_from_string(request.language.c_str(), -1));
  hb_shape(glyphs.shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Pen and advances are in 1/64 px: an offset of 10 px starts the pen at 640.
  long pen_x = static_cast<long>(offset) * 64, pen_y = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After hb_shape, `codepoint` holds a glyph index of the font, no longer a Unicode value. A
    // glyph that fails to load or render is left out, but the pen still moves on, so those after
    // it keep their places.
    if (FT_Load_Glyph(glyphs.face, infos[i].codepoint, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(glyphs.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_GlyphSlot slot = glyphs.face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      // Glyphs without ink, such as spaces, add nothing. The copy below reads one byte per pixel,
      // which holds only for the gray mode.
      if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        DrawnGlyph glyph;
        // Adding 32 before the shift rounds to the nearest pixel: 100 units (1.56 px) become 132
        // >> 6 = 2. The pen itself keeps its fraction, so rounding errors do not add up along the
        // line.
        glyph.x = static_cast<int>((pen_x + positions[i].x_offset + 32) >> 6) + slot->bitmap_left;
        // The font's y runs upwards and the surface's downwards, hence the subtractions: on
        // baseline 20, a bitmap_top of 14 puts the glyph's first row at 6.
        glyph.y = baseline - static_cast<int>((pen_y + positions[i].y_offset + 32) >> 6) - slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        // Copied because the face has one glyph slot, and the next FT_Load_Glyph overwrites it.
        // Source rows are `pitch` bytes apart, which can be more than the width.
        glyph.alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y)
          for (int x = 0; x < glyph.width; ++x)
            glyph.alpha[static_cast<size_t>(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
        drawn.push_back(std::move(glyph));
      }
    }
    pen_x += positions[i].x_advance;
    pen_y += positions[i].y_advance;
  }
  hb_buffer_destroy(buffer);
}

}  // namespace

TextLayout lay_out_text(FontCache& fonts, const TextRequest& request) {
  return lay_out(font_for(fonts, request), request);
}

SDL_Surface* render_text_surface(FontCache& fonts, const TextRequest& request) {
  if (request.text.empty()) return nullptr;
  TTF_Font* font = font_for(fonts, request);
  if (!font) return nullptr;
  int pixel_size = std::max(1, static_cast<int>(std::lround(request.size)));
  GlyphFace glyphs = fonts.glyph_face(request.font_path, request.face_index, pixel_size);
  // Measuring needs only the SDL_ttf font, but drawing needs the FreeType face and the HarfBuzz
  // shaper too, so this can return null where lay_out_text succeeds.
  if (!glyphs.face || !glyphs.shaper) return nullptr;
  TextLayout layout = lay_out(font, request);
  int widest = 0;
  for (int width : layout.widths) widest = std::max(widest, width);
  const int ascent = TTF_FontAscent(font);
  // The last line takes the font's full height instead of the line skip: three lines with a skip
  // of 20 and a height of 24 make 2 * 20 + 24 = 64.
  const int box_height = (static_cast<int>(layout.lines.size()) - 1) * layout.line_height + TTF_FontHeight(font);

  // Every glyph where the line places it (baselines as SDL_ttf sets them),
  // then a surface around the box and every glyph's ink.
  std::vector<DrawnGlyph> drawn;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when aligned
    // right.
    int offset = request.align == TextAlign::center  ? (widest - layout.widths[i]) / 2
                 : request.align == TextAlign::right ? widest - layout.widths[i]
                                                     : 0;
    shape_line(glyphs, request, layout.lines[i], offset, ascent + static_cast<int>(i) * layout.line_height, drawn);
  }
  // Bounds start as the box and only grow, so ink smaller than the box never shrinks the surface.
  // At least 1 px wide even if every line measures 0.
  int left = 0, top = 0, right = std::max(widest, 1), bottom = box_height;
  for (const DrawnGlyph& glyph : drawn) {
    left = std::min(left, glyph.x), top = std::min(top, glyph.y);
    right = std::max(right, glyph.x + glyph.width), bottom = std::max(bottom, glyph.y + glyph.height);
  }
  // One clear pixel all round: no mark is ever cut by the surface's edge.
  left -= kClearMargin, top -= kClearMargin, right += kClearMargin, bottom += kClearMargin;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->h);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      uint8_t* pixel = pixels + static_cast<size_t>(y) * surface->pitch + 4 * x;
      // Clear pixels are white as well, so filtering across a glyph's edge mixes in no dark
      // colour.
      pixel[0] = pixel[1] = pixel[2] = 255;
    }
  for (const DrawnGlyph& glyph : drawn) {
    for (int gy = 0; gy < glyph.height; ++gy) {
      // Subtracting `top` and `left` moves box coordinates onto the surface: if the leftmost ink
      // is at -2, `left` is -3 after the margin and that ink lands in column 1. No clipping is
      // needed, since the bounds were stretched over every glyph.
      uint8_t* row = pixels + static_cast<size_t>(glyph.y + gy - top) * surface->pitch;
      for (int gx = 0; gx < glyph.width; ++gx) {
        uint8_t& alpha = row[4 * (glyph.x + gx - left) + 3];
        // Glyph boxes may overlap, as a mark's does with its letter. Keeping the larger value
        // stops the empty part of one box from erasing the other's ink: 200 under 0 stays 200.
        alpha = std::max(alpha, glyph.alpha[static_cast<size_t>(gy) * glyph.width + gx]);
      }
    }
  }
  return surface;
}

}  // namespace engine
