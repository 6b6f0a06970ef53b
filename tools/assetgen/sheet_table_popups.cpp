// The rows of the result, popup and shop sheets.
#include <string>

#include "tools/assetgen/art_popup_pieces.h"
#include "tools/assetgen/sheet_table.h"

namespace assetgen {
namespace {

// Lists the frames of the result, popup and shop sheets; sheet_table() calls the three public
// functions and puts each list under its sheet's name. Small helpers turn the repeated kinds of
// picture (titles, blanks, plates, buttons) into rows, and one-off pictures are written out in
// full. Each function starts with its fixed rows and then appends its digit rows through
// add_digits, using the styles below. Drawing happens later, so the helpers copy their text and
// colours into the lambdas.
const DigitStyle kMoveDigits = {44, kWhite, {1.0, 0.88, 0.45}, kInk, 3.5};
const DigitStyle kTitleDigits = {46, {1.0, 0.98, 0.7}, {1.0, 0.66, 0.12}, kInk, 3.6};
const DigitStyle kTimeDigits = {36, kWhite, {0.8, 0.92, 1.0}, kInk, 3.0};
const DigitStyle kPriceDigits = {40, kWhite, {1.0, 0.97, 0.75}, {0.05, 0.3, 0.08}, 3.4};
const DigitStyle kCoinDigits = {24, {1.0, 0.98, 0.7}, {1.0, 0.75, 0.2}, kInk, 2.4};

// This pair is the default gradient of title(); a row that passes its own two colours, such as
// "+3" with its greens, does not use it.
constexpr Rgb kTitleTop = {1.0, 0.98, 0.75}, kTitleBottom = {1.0, 0.62, 0.1};
constexpr Rgb kGreen = {0.25, 0.72, 0.25}, kBlue = {0.2, 0.52, 0.92}, kOrange = {0.95, 0.55, 0.12};
constexpr Rgb kRed = {0.88, 0.22, 0.25}, kGrey = {0.55, 0.52, 0.62};

// text arrives by reference, often to a temporary made from a literal, but the lambda captures a
// copy, so the row stays valid after the call.
FrameRecipe title(const std::string& name, int w, int h, const std::string& text, Rgb top = kTitleTop,
                  Rgb bottom = kTitleBottom) {
  return {name, w, h,
          [text, top, bottom](cairo_t* cr, double fw, double fh) { draw_title(cr, fw, fh, text, top, bottom); }};
}

// The words of these pictures are written by the game, in the player's language.
FrameRecipe blank(const std::string& name, int w, int h) {
  // The empty drawing still leaves a frame with this name and size in the sheet, so a lookup by
  // name finds it and the layout keeps its room.
  return {name, w, h, [](cairo_t*, double, double) {}};
}

// Every plate shares one drawing and differs only in size, so the function is stored directly
// without a lambda.
FrameRecipe plate(const std::string& name, int w, int h) { return {name, w, h, draw_figure_plate}; }

// The helper passes a size and a colour but no caption, so btn_ok and btn_yes differ only in name
// and size.
FrameRecipe button(const std::string& name, int w, int h, Rgb colour) {
  return {name, w, h, [colour](cairo_t* cr, double fw, double fh) { draw_caption_button(cr, fw, fh, colour); }};
}

}  // namespace

std::vector<FrameRecipe> result_frames() {
  std::vector<FrameRecipe> f = {
      {"result_pop.webp", 645, 740, draw_result_panel},
      blank("toptitle_stage.webp", 220, 64),
      blank("clear.webp", 420, 110),
      blank("failed.webp", 420, 110),
      plate("score.webp", 360, 110),
      blank("arcade_result.webp", 360, 70),
      plate("arcade_best.webp", 300, 100),
      plate("playtime.webp", 300, 100),
      blank("toptitle_win.webp", 360, 70),
      blank("toptitle_lose.webp", 360, 70),
      {"star01.webp", 130, 130, [](cairo_t* cr, double w, double h) { draw_result_star(cr, w, h, false); }},
      {"star02.webp", 130, 130, [](cairo_t* cr, double w, double h) { draw_result_star(cr, w, h, true); }},
      {"num_x.webp", 36, 36, draw_times_mark},
      {"num_playtime_2.webp", 20, 80, draw_time_colon},
      {"num_playtime_1.webp", 30, 30, draw_clock_mark},
      button("btn_worldmap.webp", 220, 110, kBlue),
      button("btn_retry.webp", 300, 110, kOrange),
      button("btn_next.webp", 300, 110, kGreen),
      {"btn_share.webp", 64, 70, draw_share_button},
  };
  // The digits become "toptitle_stage0.webp" and so on, beside the blank "toptitle_stage.webp"
  // above.
  add_digits(f, "toptitle_stage", 40, 56, kTitleDigits);
  // The underscore matters: "num_playtime2.webp" is the digit 2, while "num_playtime_2.webp" above
  // is the colon, and "num_playtime_1.webp" is the clock. A prefix ending in an underscore would
  // make the names collide, and layout_sheet would throw.
  add_digits(f, "num_playtime", 30, 44, kTimeDigits);
  return f;
}

// Popup pieces every screen shares; the move digits are here too, since the
// spin wheel and the menu's rewards write amounts with them.
std::vector<FrameRecipe> popup_frames() {
  // The two offers share one drawing and differ in the number passed, 3 for moves.webp and 5 for
  // moves02.webp.
  std::vector<FrameRecipe> f = {
      {"pop_back.webp", 32, 32, draw_dim},
      {"popup_bg.webp", 120, 120, draw_popup_panel},
      {"loading_1.webp", 420, 36, draw_wait_bar},
      {"popup_in.webp", 520, 300, draw_inner_panel},
      {"popup_in_bg.webp", 540, 220, draw_inner_panel},
      {"popuptitle.webp", 460, 96, draw_title_ribbon},
      blank("title_item.webp", 380, 70),
      blank("continue_text.webp", 400, 70),
      {"moves.webp", 190, 190, [](cairo_t* cr, double w, double h) { draw_moves_offer(cr, w, h, 3); }},
      {"moves02.webp", 190, 190, [](cairo_t* cr, double w, double h) { draw_moves_offer(cr, w, h, 5); }},
      title("plus_3.webp", 110, 70, "+3", {0.85, 1.0, 0.8}, {0.3, 0.8, 0.3}),
      {"coin.webp", 60, 60, draw_coin},
      {"coin_bg.webp", 300, 70, draw_coin_plate},
      {"num_buyx.webp", 30, 30, draw_times_mark},
      {"close.webp", 91, 90, draw_close_button},
      {"btn_buy.webp", 327, 127, draw_buy_button},
      button("btn_ok.webp", 254, 128, kGreen),
      button("btn_yes.webp", 200, 100, kGreen),
      button("btn_no.webp", 200, 100, kRed),
      button("pause_btn_continue.webp", 340, 104, kGreen),
      button("pause_btn_retry.webp", 340, 104, kOrange),
      button("pause_btn_exit.webp", 340, 104, kRed),
      button("pause_btn_soundon.webp", 340, 104, kBlue),
      button("pause_btn_soundoff.webp", 340, 104, kGrey),
  };
  add_digits(f, "num_move", 34, 48, kMoveDigits);
  // kPriceDigits has a dark green where the other styles here have kInk.
  add_digits(f, "num_buy", 34, 50, kPriceDigits);
  return f;
}

std::vector<FrameRecipe> shop_frames() {
  // As in the game sheet, a full 720 by 1280 background shares the page with the other frames, so
  // its size limits what else fits.
  std::vector<FrameRecipe> f = {
      {"shop_img_bg.webp", 720, 1280, draw_shop_background},
      blank("shop.webp", 360, 96),
      {"shop_gold.webp", 230, 56, draw_coin_plate},
      {"coin_character.webp", 150, 150, draw_coin_mascot},
  };
  // These count from 0, unlike the dice faces and glow frames: "shop_btn_ruby0.webp" to
  // "shop_btn_ruby5.webp", with the same index choosing the pack drawn.
  for (int i = 0; i < 6; ++i) {
    f.push_back({"shop_btn_ruby" + std::to_string(i) + ".webp", 600, 140,
                 [i](cairo_t* cr, double w, double h) { draw_gold_pack(cr, w, h, i); }});
  }
  add_digits(f, "num_coin", 20, 30, kCoinDigits);
  return f;
}

}  // namespace assetgen
