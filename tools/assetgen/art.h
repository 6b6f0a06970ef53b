// The artwork: every function draws one kind of picture into a w x h area
// (origin top-left). The sheet and picture tables bind names to these.
#pragma once

#include <cairo.h>

#include "tools/assetgen/palette.h"

namespace assetgen {

// Jewels: each colour has its own silhouette so the colours never rely on hue
// alone (red heart, blue drop, yellow star, green hexagon, purple diamond,
// orange circle).
void gem_path(cairo_t* cr, Gem gem, double cx, double cy, double r);
void draw_gem(cairo_t* cr, Gem gem, double cx, double cy, double r);
void draw_jewel(cairo_t* cr, double w, double h, Gem gem);

// The mark a preview jewel carries to show what it turns into.
enum class JewelMark { row, column, bomb, marble };
void draw_jewel_preview(cairo_t* cr, double w, double h, Gem gem, JewelMark mark);

// Specials.
void draw_double_arrow(cairo_t* cr, double cx, double cy, double half_length, double angle);
void draw_missile(cairo_t* cr, double cx, double cy, double half_length, double angle);
void draw_missile_w(cairo_t* cr, double w, double h);
void draw_missile_h(cairo_t* cr, double w, double h);
void draw_missile_d(cairo_t* cr, double w, double h);
void draw_bomb_at(cairo_t* cr, double cx, double cy, double r);
void draw_bomb(cairo_t* cr, double w, double h);
void draw_marble(cairo_t* cr, double w, double h, Gem gem);
void draw_rainbow_marble_at(cairo_t* cr, double cx, double cy, double r);
void draw_rainbow_marble(cairo_t* cr, double w, double h);

// Board obstacles and overlays.
void draw_spider_web(cairo_t* cr, double w, double h);
void draw_spider(cairo_t* cr, double w, double h);
void draw_bubble(cairo_t* cr, double w, double h);
void draw_ring_block(cairo_t* cr, double w, double h, int rings_left);
void draw_ice(cairo_t* cr, double w, double h);
void draw_can(cairo_t* cr, double w, double h, bool damaged);

// The six monster characters.
enum class Monster { zombill, zomgirl, zomjack, zomkong, zompet, zomson };
void draw_monster(cairo_t* cr, double w, double h, Monster monster);

// Dice: `colour` is null for the white die.
void draw_die(cairo_t* cr, double w, double h, const Gem* colour, int face);

// Stand-alone pictures.
void draw_studio_logo(cairo_t* cr, double w, double h);
void draw_start_button(cairo_t* cr, double w, double h);
// The application icon (square).
void draw_app_icon(cairo_t* cr, double w, double h);
// The keyboard focus: a nine-slice ring, open in the middle.
void draw_focus_ring(cairo_t* cr, double w, double h);

// Terms and consent screens.
void draw_agree_window(cairo_t* cr, double w, double h);
void draw_check_box(cairo_t* cr, double w, double h);
void draw_check_mark(cairo_t* cr, double w, double h);
void draw_gdpr_board(cairo_t* cr, double w, double h);
void draw_gdpr_title(cairo_t* cr, double w, double h);
void draw_notice_title(cairo_t* cr, double w, double h);
void draw_gdpr_content(cairo_t* cr, double w, double h);
void draw_notice_content(cairo_t* cr, double w, double h);
void draw_agree_button_a(cairo_t* cr, double w, double h);
void draw_agree_button_b(cairo_t* cr, double w, double h);
void draw_disagree_button(cairo_t* cr, double w, double h);
void draw_yes_button(cairo_t* cr, double w, double h);
void draw_no_button(cairo_t* cr, double w, double h);
void draw_learn_more(cairo_t* cr, double w, double h);

// Pieces of the jewel-removal animation.
void draw_shard(cairo_t* cr, double w, double h, Gem gem, int variant);
void draw_flash(cairo_t* cr, double w, double h, Gem gem);

}  // namespace assetgen
