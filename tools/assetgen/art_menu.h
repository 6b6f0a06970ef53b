// The artwork of the world map, its popups and the lucky-spin wheel, in the
// look of the game screen (ink outlines, glossy purple panels, gold). Like
// art.h, every function draws one picture into a w x h area (origin
// top-left); the menu sheet table binds the names.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/palette.h"

namespace assetgen {

inline constexpr Rgb kMenuPurple = {0.55, 0.32, 0.85};
inline constexpr Rgb kMenuGold = {1.0, 0.78, 0.2};
inline constexpr Rgb kMenuGreen = {0.30, 0.78, 0.30};
inline constexpr Rgb kMenuRed = {0.92, 0.28, 0.25};
inline constexpr Rgb kMenuBlue = {0.25, 0.55, 0.95};
inline constexpr Rgb kMenuGrey = {0.58, 0.58, 0.64};

// The map.
void draw_menu_background(cairo_t* cr, double w, double h);
void draw_menu_title(cairo_t* cr, double w, double h, const std::string& text);
// progress 0..3 cleared with that many stars, 4 current, 5 locked.
void draw_stage_node(cairo_t* cr, double w, double h, int progress);
void draw_map_way(cairo_t* cr, double w, double h, bool open);
void draw_treasure(cairo_t* cr, double w, double h);
void draw_top_frame(cairo_t* cr, double w, double h);
void draw_bottom_frame(cairo_t* cr, double w, double h);

// Buttons: a glossy plate with a caption; a round icon button with a caption
// under it (icon: "service", "share", "more", "option").
void draw_icon_button(cairo_t* cr, double w, double h, const std::string& icon);
void draw_mode_button(cairo_t* cr, double w, double h, Rgb colour, bool cart);
// A counter plate with a coin or a star at its left end.
void draw_counter_plate(cairo_t* cr, double w, double h, bool star);
void draw_spin_button(cairo_t* cr, double w, double h);
void draw_map_check(cairo_t* cr, double w, double h);
void draw_slide(cairo_t* cr, double w, double h);
void draw_slide_item(cairo_t* cr, double w, double h, Rgb colour);

// Popups.
void draw_panel_picture(cairo_t* cr, double w, double h);  // a large popup with a title ribbon
void draw_gold_pile(cairo_t* cr, double cx, double cy, double r, int coins);
void draw_shop_button(cairo_t* cr, double w, double h, int gold);
void draw_package(cairo_t* cr, double w, double h, bool second);

// The lucky-spin wheel: prize type t centred 60 t degrees anticlockwise from
// the top, so a clockwise turn of 60 t degrees brings it under the needle.
void draw_spin_wheel(cairo_t* cr, double w, double h);
// The colour of prize type t's sector.
Rgb spin_sector_colour(int prize);
// The ring of bulbs around the wheel; the two frames light alternate bulbs.
void draw_spin_lights(cairo_t* cr, double w, double h, int phase);
void draw_spin_needle(cairo_t* cr, double w, double h);
void draw_spin_glow(cairo_t* cr, double w, double h);
// The prize drawn in sector t of the wheel (also the revealed pictures).
void draw_spin_prize(cairo_t* cr, double cx, double cy, double size, int prize);

}  // namespace assetgen
