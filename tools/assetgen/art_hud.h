// The artwork of the game screen's HUD, board frame, popups and flags. Like
// art.h, every function draws one picture into a w x h area (origin
// top-left); the sheet and picture tables bind the names.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/palette.h"

namespace assetgen {

// Screen pieces.
void draw_game_background(cairo_t* cr, double w, double h);
void draw_top_bar(cairo_t* cr, double w, double h);
// A rounded HUD panel with a tab along its top that the game writes the caption on.
void draw_caption_panel(cairo_t* cr, double w, double h);
// The same panel with a round notch cut where the automatic-play switch sits over it.
void draw_notched_caption_panel(cairo_t* cr, double w, double h, double notch_x, double notch_y);
// The switch's seat: its centre from the top bar's right and top edges, and its radius.
constexpr double kAutoSeatFromRight = 45, kAutoSeatFromTop = 81, kAutoSeatRadius = 44;
void draw_gauge_trough(cairo_t* cr, double w, double h);
void draw_gauge_fill(cairo_t* cr, double w, double h, Rgb colour);
void draw_gauge_tick(cairo_t* cr, double w, double h);
void draw_star_mark(cairo_t* cr, double w, double h, bool reached);
// A monster of the board drawn large, as a mascot.
void draw_mascot(cairo_t* cr, double w, double h, int monster_index);
void draw_score_plate(cairo_t* cr, double w, double h);
void draw_versus_badge(cairo_t* cr, double w, double h);
void draw_name_bar(cairo_t* cr, double w, double h);
void draw_clear_banner(cairo_t* cr, double w, double h);
void draw_clear_title(cairo_t* cr, double w, double h);

// Buttons and booster pictures.
void draw_pause_button(cairo_t* cr, double w, double h);
void draw_item_zone(cairo_t* cr, double w, double h);
void draw_item_lock(cairo_t* cr, double w, double h);
void draw_auto_button(cairo_t* cr, double w, double h, bool on);
void draw_booster_hammer(cairo_t* cr, double w, double h);
void draw_booster_missile(cairo_t* cr, double w, double h, Rgb colour, bool vertical);
void draw_booster_syringe(cairo_t* cr, double w, double h);
void draw_booster_wand(cairo_t* cr, double w, double h);

// Digits from a real font: a fill gradient from top to bottom, a dark outline.
struct DigitStyle {
  double font_size;
  Rgb top;
  Rgb bottom;
  Rgb edge;
  double edge_width;
};
void draw_digit(cairo_t* cr, double w, double h, const std::string& glyph, const DigitStyle& style);
// A comma or full stop of the same style, standing on the digits' baseline.
void draw_group_mark(cairo_t* cr, double w, double h, const std::string& glyph, const DigitStyle& style);
void draw_plus_badge(cairo_t* cr, double w, double h);

// Board frame pieces: each covers the 76 x 76 area centred on a corner of the
// cell lattice; `corner` holds one bit per quarter (1 upper left, 2 upper
// right, 4 lower left, 8 lower right) that belongs to the board.
void draw_board_mask(cairo_t* cr, double w, double h, int corner);
void draw_board_border(cairo_t* cr, double w, double h, int corner);
// One frame of the glow around specials that touch (frame 1..10).
void draw_special_glow(cairo_t* cr, double w, double h, int frame);

// Popups.
void draw_dim(cairo_t* cr, double w, double h);
void draw_popup_panel(cairo_t* cr, double w, double h);
void draw_result_panel(cairo_t* cr, double w, double h);
void draw_wait_bar(cairo_t* cr, double w, double h);  // the versus waiting indicator's bar

// Flags by country code ("KR"); "none" is the flag of an unknown country.
void draw_flag(cairo_t* cr, double w, double h, const std::string& country);
// The country codes draw_flag knows (the flag of an unknown one is "none").
std::vector<std::string> flag_countries();

}  // namespace assetgen
