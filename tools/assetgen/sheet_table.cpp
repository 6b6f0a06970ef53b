// The sprite-sheet table: one row per frame. Adding a frame is adding a row.
#include "tools/assetgen/sheet_table.h"

#include <cstdio>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"

namespace assetgen {

// Builds the list of sprite sheets as data: a row holds a frame's name, its size and a drawing to
// run later. sheet_table() at the bottom calls one function per sheet, and those defined here fill
// a vector row by row, passing it to the add_ helpers when a group of frames is built elsewhere.
// The drawings outlive the functions that make the rows, so the lambdas capture loop variables and
// styles by value. add_digits stands outside the unnamed namespace because the popup and shop rows
// call it too.
void add_digits(std::vector<FrameRecipe>& f, const std::string& prefix, int w, int h, const DigitStyle& style) {
  for (int d = 0; d <= 9; ++d) {
    f.push_back({prefix + std::to_string(d) + ".webp", w, h,
                 [d, style](cairo_t* cr, double fw, double fh) { draw_digit(cr, fw, fh, std::to_string(d), style); }});
  }
  // The marks between groups of digits ("50,000", "50.000"), on the digits' baseline.
  for (const char* mark : {"comma", "dot"}) {
    // The word goes into the file name and the glyph into the picture: prefix "num_goal" gives
    // "num_goalcomma.webp" showing ",". Comparing through std::string compares the text, where two
    // char pointers would compare addresses. Any word but "comma" becomes ".", so a third mark
    // needs its own case here.
    const std::string glyph = std::string(mark) == "comma" ? "," : ".";
    f.push_back({prefix + mark + ".webp", w, h,
                 [glyph, style](cairo_t* cr, double fw, double fh) { draw_group_mark(cr, fw, fh, glyph, style); }});
  }
}

namespace {

constexpr int kCell = 76;          // one board cell
// 2 * 76 = 152 px, so a block frame follows any change to the cell size.
constexpr int kBlock = 2 * kCell;  // a 2x2 block

// Pads to at least two digits: 7 gives "07", 15 gives "15", and 100 would give "100". The buffer
// holds seven characters and the terminator; snprintf cuts off anything longer instead of writing
// past the end.
std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The frame names must stay unique within the sheet, including those the helper at the end adds,
// because layout_sheet throws when two frames share one.
std::vector<FrameRecipe> object_frames() {
  std::vector<FrameRecipe> f;
  for (Gem g : kAllGems) {
    const std::string c = gem_style(g).name;
    f.push_back(
        {"jewelry_" + c + ".webp", kCell, kCell, [g](cairo_t* cr, double w, double h) { draw_jewel(cr, w, h, g); }});
  }
  // Previews: the jewel a group of this colour turns into.
  const std::pair<const char*, JewelMark> marks[] = {
      {"_w", JewelMark::row}, {"_h", JewelMark::column}, {"_bomb", JewelMark::bomb}, {"_marble", JewelMark::marble}};
  for (Gem g : kAllGems) {
    // The marks array is local to this function, so the lambda copies the mark itself and keeps no
    // reference into the array.
    for (const auto& [suffix, mark] : marks) {
      // Red with the bomb mark becomes "jewelry_red_bomb.webp". The style's name is wrapped in
      // std::string because two plain character pointers cannot be joined with +.
      f.push_back({"jewelry_" + std::string(gem_style(g).name) + suffix + ".webp", kCell, kCell,
                   [g, mark](cairo_t* cr, double w, double h) { draw_jewel_preview(cr, w, h, g, mark); }});
    }
  }
  f.push_back({"missile_w.webp", kCell, kCell, draw_missile_w});
  f.push_back({"missile_h.webp", kCell, kCell, draw_missile_h});
  f.push_back({"missile_d.webp", kCell, kCell, draw_missile_d});
  f.push_back({"bomb.webp", kCell, kCell, draw_bomb});
  for (Gem g : kAllGems) {
    f.push_back({"marble_" + std::string(gem_style(g).name) + ".webp", kCell, kCell,
                 [g](cairo_t* cr, double w, double h) { draw_marble(cr, w, h, g); }});
  }
  f.push_back({"marble_rainbow.webp", kCell, kCell, draw_rainbow_marble});
  f.push_back({"spider1.webp", kCell, kCell, draw_spider_web});
  f.push_back({"spider0.webp", kCell, kCell, draw_spider});
  f.push_back({"bubble.webp", kCell, kCell, draw_bubble});
  for (int rings = 1; rings <= 9; ++rings) {
    // Block frames are 152 by 152, four times the area of a cell frame. The ring count is both the
    // padded number in the name and the argument to the drawing, so "ring_03.webp" is drawn with
    // 3.
    f.push_back({"ring_" + two_digits(rings) + ".webp", kBlock, kBlock,
                 [rings](cairo_t* cr, double w, double h) { draw_ring_block(cr, w, h, rings); }});
  }
  f.push_back({"ice.webp", kCell, kCell, draw_ice});
  const std::pair<const char*, Monster> monsters[] = {
      {"block_zombill.webp", Monster::zombill}, {"block_zomgirl.webp", Monster::zomgirl},
      {"block_zomjack.webp", Monster::zomjack}, {"block_zomkong.webp", Monster::zomkong},
      {"block_zompet.webp", Monster::zompet},   {"block_zomson.webp", Monster::zomson}};
  for (const auto& [name, monster] : monsters) {
    f.push_back({name, kCell, kCell, [monster](cairo_t* cr, double w, double h) { draw_monster(cr, w, h, monster); }});
  }
  f.push_back({"can_01.webp", kCell, kCell, [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, false); }});
  f.push_back({"can_02.webp", kCell, kCell, [](cairo_t* cr, double w, double h) { draw_can(cr, w, h, true); }});
  add_obstacle_effect_frames(f);
  return f;
}

// Seven colours, white and the six gems, times five faces give 35 still frames before the roll
// frames are appended.
std::vector<FrameRecipe> dice_frames() {
  std::vector<FrameRecipe> f;
  // 'w' is the white die; the others follow the jewel colours.
  for (int face = 1; face <= 5; ++face) {
    // There is no Gem value for white, so the drawing takes a pointer and a null one stands for
    // the white die.
    f.push_back({"dice_w_" + two_digits(face) + ".webp", kCell, kCell,
                 [face](cairo_t* cr, double w, double h) { draw_die(cr, w, h, nullptr, face); }});
  }
  for (Gem g : kAllGems) {
    for (int face = 1; face <= 5; ++face) {
      // std::string(1, letter) makes a one-character string; adding the bare char to the literal
      // would move a pointer instead of joining text. Red with face 1 gives "dice_r_01.webp". The
      // gem letters must differ from each other and from 'w', or two frames would share a name. &g
      // points at the lambda's own copy, which is valid throughout the draw call.
      f.push_back({"dice_" + std::string(1, gem_style(g).letter) + "_" + two_digits(face) + ".webp", kCell, kCell,
                   [g, face](cairo_t* cr, double w, double h) { draw_die(cr, w, h, &g, face); }});
    }
  }
  add_dice_roll_frames(f);
  return f;
}

// add_digits copies the style into every digit's lambda, so one edit here changes all ten digits
// and both group marks of that row.
const DigitStyle kGoalDigits = {27, kWhite, {0.85, 0.95, 1.0}, kInk, 2.6};
const DigitStyle kItemDigits = {24, kWhite, {1.0, 0.95, 0.75}, kInk, 2.4};
const DigitStyle kScoreDigits = {30, {1.0, 0.98, 0.6}, {1.0, 0.62, 0.1}, kInk, 3.0};

// The game screen's HUD, drawn over the background.
std::vector<FrameRecipe> game_frames() {
  // The 720 by 1280 background shares one page with all the other frames of this sheet, which
  // limits how much can be added before layout_sheet throws. In ui_moves the notch is centred at
  // 204 / 2 + 111 = 213 and 182 / 2 - 67 = 24, which is 9 px beyond the panel's right edge.
  std::vector<FrameRecipe> f = {
      {"bg00.webp", 720, 1280, draw_game_background},
      {"ui_top.webp", 720, 288, draw_top_bar},
      {"top_character.webp", 150, 150,
       [](cairo_t* cr, double w, double h) { draw_mascot(cr, w, h, static_cast<int>(Monster::zomjack)); }},
      {"ui_goal.webp", 184, 176, draw_caption_panel},
      // The switch stands 111 px right of the moves panel's centre and 67 px above it.
      {"ui_moves.webp", 204, 182,
       [](cairo_t* cr, double w, double h) { draw_notched_caption_panel(cr, w, h, w / 2 + 111, h / 2 - 67); }},
      {"ui_gage00.webp", 188, 40, draw_gauge_trough},
      {"ui_gage01.webp", 176, 30,
       [](cairo_t* cr, double w, double h) {
         // The fill is 12 px narrower and 10 px lower than its trough ui_gage00, which leaves a
         // rim of 6 px at the sides and 5 px above and below when it is centred.
         draw_gauge_fill(cr, w, h, {0.3, 0.85, 0.25});
       }},
      {"ui_gage02.webp", 4, 28, draw_gauge_tick},
      {"star_mini01.webp", 36, 36, [](cairo_t* cr, double w, double h) { draw_star_mark(cr, w, h, false); }},
      {"star_mini02.webp", 36, 36, [](cairo_t* cr, double w, double h) { draw_star_mark(cr, w, h, true); }},
      {"pause.webp", 84, 84, draw_pause_button},
      {"item_zone.webp", 112, 112, draw_item_zone},
      {"item_lock.webp", 112, 112, draw_item_lock},
      {"item_ingame_hammer.webp", 88, 88, draw_booster_hammer},
      {"item_ingame_missile_blue.webp", 88, 88,
       [](cairo_t* cr, double w, double h) {
         draw_booster_missile(cr, w, h, {0.2, 0.45, 0.95}, false);
       }},
      {"item_ingame_missile_red.webp", 88, 88,
       [](cairo_t* cr, double w, double h) {
         draw_booster_missile(cr, w, h, {0.92, 0.2, 0.2}, true);
       }},
      {"item_ingame_syringe.webp", 88, 88, draw_booster_syringe},
      {"item_ingame_magicwand.webp", 88, 88, draw_booster_wand},
      {"auto_on.webp", 78, 78, [](cairo_t* cr, double w, double h) { draw_auto_button(cr, w, h, true); }},
      {"auto_off.webp", 78, 78, [](cairo_t* cr, double w, double h) { draw_auto_button(cr, w, h, false); }},
      {"arcade_character.webp", 150, 150,
       [](cairo_t* cr, double w, double h) { draw_mascot(cr, w, h, static_cast<int>(Monster::zomkong)); }},
      {"arcade_score_bg.webp", 300, 64, draw_score_plate},
      {"arcade_gage00.webp", 440, 42, draw_gauge_trough},
      {"arcade_gage01.webp", 420, 28,
       [](cairo_t* cr, double w, double h) {
         // Against the 440 by 42 trough, this 420 by 28 fill leaves 10 px at each side and 7 px
         // above and below when centred.
         draw_gauge_fill(cr, w, h, {0.2, 0.7, 0.95});
       }},
      {"arcade_gage02.webp", 3, 28,
       [](cairo_t* cr, double w, double h) {
         cairo_rectangle(cr, 0, 0, w, h);
         // An alpha of 0.7 lets some of the gauge show through the tick.
         cairo_set_source_rgba(cr, 0.05, 0.03, 0.12, 0.7);
         cairo_fill(cr);
       }},
      // The game writes the word.
      {"arcade_best_text.webp", 90, 30, [](cairo_t*, double, double) {}},
      {"ui_vs.webp", 120, 120, draw_versus_badge},
      {"multi_namebar.webp", 226, 56, draw_name_bar},
      {"multi_gage.webp", 212, 30,
       [](cairo_t* cr, double w, double h) {
         draw_gauge_fill(cr, w, h, {1.0, 0.45, 0.6});
       }},
      {"num_item_plus.webp", 28, 28, draw_plus_badge},
      {"pumpkin.webp", 320, 300, draw_clear_banner},
      {"missioncompletrted.webp", 600, 110, draw_clear_title},
  };
  // The digit names have no underscore before the number, so "num_item0.webp" cannot clash with
  // "num_item_plus.webp" above.
  add_digits(f, "num_item", 22, 30, kItemDigits);
  add_digits(f, "num_goal", 22, 32, kGoalDigits);
  add_digits(f, "num_score", 26, 36, kScoreDigits);
  add_booster_frames(f);
  add_tutorial_frames(f);
  return f;
}

// The board frame: a mask (background) and a border piece per corner value.
std::vector<FrameRecipe> frame_frames() {
  std::vector<FrameRecipe> f;
  for (int corner = 1; corner <= 15; ++corner) {
    // The mask number is not padded ("mask1.webp"), while the border pieces below are
    // ("frame01.webp"). The final true sets extrude, which these pieces need because they are
    // drawn edge to edge.
    f.push_back({"mask" + std::to_string(corner) + ".webp", kCell, kCell,
                 [corner](cairo_t* cr, double w, double h) { draw_board_mask(cr, w, h, corner); }, true});
  }
  // Borders stop at 14, so corner value 15 has a mask but no border frame, and value 0 has
  // neither.
  for (int corner = 1; corner <= 14; ++corner) {
    f.push_back({"frame" + two_digits(corner) + ".webp", kCell, kCell,
                 [corner](cairo_t* cr, double w, double h) { draw_board_border(cr, w, h, corner); }, true});
  }
  return f;
}

std::vector<FrameRecipe> itemback_frames() {
  std::vector<FrameRecipe> f;
  for (int frame = 1; frame <= 10; ++frame) {
    // The ten frames differ only in the number handed to the drawing, which counts from 1 as the
    // unpadded names do.
    f.push_back({"itemback_" + std::to_string(frame) + ".webp", 280, 271,
                 [frame](cairo_t* cr, double w, double h) { draw_special_glow(cr, w, h, frame); }});
  }
  return f;
}

}  // namespace

// The first string of a row is the sheet's file name: "dice" becomes gfx/dice.plist and
// gfx/dice.png. Each call builds all the rows afresh.
std::vector<SheetRecipe> sheet_table() {
  return {
      {"objects", object_frames()},
      {"dice", dice_frames()},
      // Sheets the result, popup, shop and spin screens fill; rows go
      // here as {"name.webp", width, height, draw_function},
      {"comm_result", result_frames()},
      {"etc_popup", popup_frames()},
      {"shop", shop_frames()},
      {"spin", spin_frames()},
      // The menu's own sheets, loaded with the menu and dropped when it is left.
      {"mainmenu", mainmenu_frames()},
      {"mainpopup", mainpopup_frames()},
      {"package", package_frames()},
      // The game screen's sheets, loaded with its layer.
      {"game", game_frames()},
      {"frame", frame_frames()},
      {"itemback", itemback_frames()},
      {"effect1", special_effect_frames()},
      {"effect2", lightning_frames()},
  };
}

}  // namespace assetgen
