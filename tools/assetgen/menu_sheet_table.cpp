// The frames of the world map, its popups and the lucky spin: one row per
// frame, as in sheet_table.cpp.
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/art_menu.h"
#include "tools/assetgen/art_popup_pieces.h"
#include "tools/assetgen/sheet_table.h"

namespace assetgen {
namespace {

// Builds four lists of frame recipes as plain data: the map screen, its popups, the packages and
// the spin wheel. A recipe pairs a frame name and a size with a draw callback, so building a list
// paints nothing; the painting happens when a caller invokes the callback with a context and a
// size. Draw functions with a matching signature go in directly, while those needing a colour,
// flag or index are wrapped in a lambda that fixes it. The small helpers produce the rows that
// repeat, and the lists share no changing state, so they can be built in any order.
const DigitStyle kMapDigitsOn = {34, kWhite, {1.0, 0.92, 0.55}, kInk, 2.8};
// Differs from the style above in its two fill colours alone; the other values match, so lit and
// unlit digits keep the same shape.
const DigitStyle kMapDigitsOff = {34, {0.88, 0.88, 0.92}, {0.62, 0.62, 0.7}, kInk, 2.8};

// The words of the buttons, items and titles are written by the game, in the player's language.
FrameRecipe caption_button(const std::string& name, int w, int h, Rgb colour) {
  // The colour is captured by value because the callback outlives this call; a reference to the
  // parameter would dangle by the time the frame is drawn.
  return {name, w, h, [colour](cairo_t* cr, double fw, double fh) { draw_caption_button(cr, fw, fh, colour); }};
}

// The size is fixed here, so rows differ by name and colour alone: slide_signin, slide_soundon and
// slide_share all pass kMenuGreen and get the same picture under three names.
FrameRecipe slide_item(const std::string& name, Rgb colour) {
  return {name, 325, 103, [colour](cairo_t* cr, double w, double h) { draw_slide_item(cr, w, h, colour); }};
}

// The callback paints nothing, yet the frame keeps its name and size, so the sheet still has an
// entry of that size to look up.
FrameRecipe blank(const std::string& name, int w, int h) {
  return {name, w, h, [](cairo_t*, double, double) {}};
}

}  // namespace

std::vector<FrameRecipe> mainmenu_frames() {
  // Held in a named vector, not returned at once, because the loops and helpers below still append
  // to it.
  std::vector<FrameRecipe> f = {
      {"menu_bg.webp", 720, 1280, draw_menu_background},
      {"menu_common.webp", 720, 260, draw_top_frame},
      {"menu_mode.webp", 720, 146, draw_bottom_frame},
      {"treasure.webp", 129, 110, draw_treasure},
      {"map_way_on1.webp", 30, 96, [](cairo_t* cr, double w, double h) { draw_map_way(cr, w, h, true); }},
      {"map_way_off1.webp", 30, 96, [](cairo_t* cr, double w, double h) { draw_map_way(cr, w, h, false); }},
      {"button_shop.webp", 144, 115,
       [](cairo_t* cr, double w, double h) { draw_mode_button(cr, w, h, kMenuGreen, true); }},
      {"button_challenge.webp", 144, 115,
       [](cairo_t* cr, double w, double h) { draw_mode_button(cr, w, h, kMenuRed, false); }},
      {"ui_coin.webp", 246, 87, [](cairo_t* cr, double w, double h) { draw_counter_plate(cr, w, h, false); }},
      {"ui_star.webp", 246, 87, [](cairo_t* cr, double w, double h) { draw_counter_plate(cr, w, h, true); }},
      {"menu_google.webp", 71, 106, [](cairo_t* cr, double w, double h) { draw_icon_button(cr, w, h, "service"); }},
      {"menu_share.webp", 71, 106, [](cairo_t* cr, double w, double h) { draw_icon_button(cr, w, h, "share"); }},
      {"menu_more.webp", 71, 106, [](cairo_t* cr, double w, double h) { draw_icon_button(cr, w, h, "more"); }},
      {"menu_option.webp", 71, 106, [](cairo_t* cr, double w, double h) { draw_icon_button(cr, w, h, "option"); }},
      {"ui_spin.webp", 123, 130, draw_spin_button},
      {"map_check.webp", 99, 79, draw_map_check},
      {"slide.webp", 489, 1010, draw_slide},
      slide_item("slide_achieve.webp", kMenuGold),
      slide_item("slide_leader.webp", kMenuBlue),
      slide_item("slide_signin.webp", kMenuGreen),
      slide_item("slide_signout.webp", kMenuGrey),
      slide_item("slide_soundon.webp", kMenuGreen),
      slide_item("slide_soundoff.webp", kMenuGrey),
      slide_item("slide_youtube.webp", kMenuRed),
      slide_item("slide_facebook.webp", kMenuBlue),
      slide_item("slide_reward.webp", kMenuGold),
      slide_item("slide_review.webp", kMenuPurple),
      slide_item("slide_help.webp", kMenuBlue),
      slide_item("slide_share.webp", kMenuGreen),
      slide_item("bt_option_gdpr.webp", kMenuGrey),
  };
  // Three names, one drawing: the callback does not use the name, so each gets the same title.
  for (const char* name : {"menu_title.webp", "menu_title_k.webp", "menu_title_j.webp"})
    f.push_back({name, 520, 110, [](cairo_t* cr, double w, double h) { draw_menu_title(cr, w, h, "TESSOLVANE"); }});
  // The position in this array is the code handed to draw_stage_node, so reordering names would
  // pair them with the wrong picture: index 3 is stage_clear3, 4 is stage_unlock and 5 is
  // stage_lock.
  const char* const nodes[6] = {"stage_clear0.webp", "stage_clear1.webp", "stage_clear2.webp",
                                "stage_clear3.webp", "stage_unlock.webp", "stage_lock.webp"};
  // Capturing the index by value gives each callback its own number after the loop variable is
  // gone.
  for (int code = 0; code < 6; ++code)
    f.push_back({nodes[code], 117, 130, [code](cairo_t* cr, double w, double h) { draw_stage_node(cr, w, h, code); }});
  // Both digit sets use 30 x 44 cells, so a number keeps its width when its style changes.
  add_digits(f, "map_num_on", 30, 44, kMapDigitsOn);
  add_digits(f, "map_num_off", 30, 44, kMapDigitsOff);
  add_map_pointer_frame(f);
  return f;
}

// draw_inner_panel serves two rows here, at 520 x 250 and 460 x 96, since it takes its size from
// the arguments.
std::vector<FrameRecipe> mainpopup_frames() {
  return {
      caption_button("btn_moregame.webp", 167, 122, kMenuBlue),
      {"in_bg.webp", 520, 250, draw_inner_panel},
      blank("title_reward.webp", 400, 80),
      blank("arcade_challenge_text.webp", 520, 100),
      {"arcade_bestscore_bg.webp", 460, 96, draw_inner_panel},
      caption_button("arcade_btn_start.webp", 328, 102, kMenuGreen),
  };
}

// The two package pictures share a width of 575; the one drawn with the flag set is 120 taller
// (496 against 376).
std::vector<FrameRecipe> package_frames() {
  return {
      blank("text_package.webp", 560, 76),
      {"package01.webp", 575, 376, [](cairo_t* cr, double w, double h) { draw_package(cr, w, h, false); }},
      {"package02.webp", 575, 496, [](cairo_t* cr, double w, double h) { draw_package(cr, w, h, true); }},
  };
}

// The light rings are 500 wide and the wheel 440, so a ring centred on the wheel reaches 30 past
// it on each side. The two rings have equal sizes and differ only in the last argument, 0 or 1, so
// one can replace the other in place.
std::vector<FrameRecipe> spin_frames() {
  return {
      blank("title_luckyspin.webp", 420, 70),
      {"spin0.webp", 440, 440, draw_spin_wheel},
      {"spin1.webp", 500, 500, [](cairo_t* cr, double w, double h) { draw_spin_lights(cr, w, h, 0); }},
      {"spin2.webp", 500, 500, [](cairo_t* cr, double w, double h) { draw_spin_lights(cr, w, h, 1); }},
      {"needle.webp", 64, 90, draw_spin_needle},
      {"light.webp", 460, 460, draw_spin_glow},
      caption_button("btn_go.webp", 254, 128, kMenuGreen),
      caption_button("btn_skip.webp", 254, 128, kMenuBlue),
      caption_button("btn_get.webp", 254, 128, kMenuGold),
      {"hammer.webp", 130, 130, draw_booster_hammer},
      {"missile_blue.webp", 130, 130,
       [](cairo_t* cr, double w, double h) {
         // The missiles differ in the final flag as well as the colour, so changing the colour
         // alone does not turn one into the other.
         draw_booster_missile(cr, w, h, {0.2, 0.45, 0.95}, false);
       }},
      {"missile_red.webp", 130, 130,
       [](cairo_t* cr, double w, double h) {
         draw_booster_missile(cr, w, h, {0.92, 0.2, 0.2}, true);
       }},
      {"syringe.webp", 130, 130, draw_booster_syringe},
  };
}

}  // namespace assetgen
