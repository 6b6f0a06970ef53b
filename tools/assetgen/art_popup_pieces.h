// The pieces of the game screen's popups and result: buttons with a caption,
// titles written in the game's lettering, stars, coins and small marks.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/palette.h"

namespace assetgen {

// A rounded button of `colour` with its caption in white.
void draw_caption_button(cairo_t* cr, double w, double h, Rgb colour);
// A round button with a white cross (close).
void draw_close_button(cairo_t* cr, double w, double h);
// The buy button: a green button with a coin at its left; the price is drawn over it.
void draw_buy_button(cairo_t* cr, double w, double h);
// A title in bold letters: light fill over a dark outline, readable on any panel.
void draw_title(cairo_t* cr, double w, double h, const std::string& text, Rgb top, Rgb bottom);
// A plate a figure is written on, with its caption on a tab across the top;
// the figure's line is 14 px below the picture's centre.
void draw_figure_plate(cairo_t* cr, double w, double h);
// A star on the result: empty (a grey hollow) or earned (gold).
void draw_result_star(cairo_t* cr, double w, double h, bool earned);
void draw_coin(cairo_t* cr, double w, double h);
// A plate the player's gold is written on.
void draw_coin_plate(cairo_t* cr, double w, double h);
// A small "x" before a count.
void draw_times_mark(cairo_t* cr, double w, double h);
// The minutes-seconds colon of the play time, and the small clock after it.
void draw_time_colon(cairo_t* cr, double w, double h);
void draw_clock_mark(cairo_t* cr, double w, double h);
// An inner panel of a popup, and the ribbon its title sits on.
void draw_inner_panel(cairo_t* cr, double w, double h);
void draw_title_ribbon(cairo_t* cr, double w, double h);
// The extra moves on offer: a badge with "+n" over the word MOVES.
void draw_moves_offer(cairo_t* cr, double w, double h, int moves);
// The shop: its background, a gold pack button with its amount, the mascot holding a coin.
void draw_shop_background(cairo_t* cr, double w, double h);
void draw_gold_pack(cairo_t* cr, double w, double h, int pack);
void draw_coin_mascot(cairo_t* cr, double w, double h);
// The share button: three linked dots.
void draw_share_button(cairo_t* cr, double w, double h);

}  // namespace assetgen
