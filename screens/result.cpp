// The end of a play: the clear celebration, the continue offer of a failed
// stage, the result of each mode with its figures and buttons, the star
// reveal, and the progress and rewards the result saves.
#include <algorithm>
#include <cstdio>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "engine/skeleton.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/popups/itembuy_popup.h"
#include "screens/popups/popups.h"
#include "screens/popups/result_popup.h"
#include "state/capped.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/sound.h"

namespace {

// The title figures (40 px pictures, about 30 px of ink) stand as a font's do, not 43 px apart.
constexpr int kStageDigitPitch = 34;
constexpr int kTreasureStarCap = 15;
constexpr int kChestStage = 30;     // the chest starts counting once this stage index is open
constexpr float kClockMarkX = 432;  // the versus result's clock mark, right of the play time
const engine::Vec2 kLeftButton{130, 100}, kRightButton{408.5f, 100};

}  // namespace

// Chooses what follows the end of a play. Modes other than the stage mode go straight to the
// result. A cleared stage gets the celebration, after which only g_cRltPopupView is set to 1 and
// view_result is not called from here. A failed stage gets the offer of more moves, or the result
// when the shuffle gave up.
void GamePopups::cb_resultTimer(float) {
  if (layer_.leaving) return;
  if (ex_cPlaytype != play_type::stage) {
    view_result();
    return;
  }
  if (layer_.turn().game_state() == turn::result) {
    playEffect("snd/28.ogg");
    layer_.hud().view_top_ui(false);
    for (engine::Sprite* s : {layer_.hud().clear_banner(), layer_.hud().clear_title(), layer_.hud().dim_layer()})
      if (s) s->set_visible(true);
    // Raised to the popup level for the celebration; result_after_clear_animation puts it back at
    // zorder::top_bar.
    if (layer_.hud().top_bar()) layer_.reorder_child(layer_.hud().top_bar(), zorder::popup);
    auto* celebration =
        engine::SkeletonAnimation::create_with_json_file("ani/game/result_ani.json", "ani/game/result_ani.atlas", 1);
    if (!celebration || !celebration->has_animation("01")) {
      g_cRltPopupView = 1;  // nothing to watch: the result comes at once
      return;
    }
    celebration->set_position(layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2 + 40,
                              layer_.board().visible_origin()[1] + layer_.board().visible_size()[1] / 2);
    layer_.add_child(celebration, zorder::popup);
    // The animation is not looped, so the listener can remove the node at the first completion and
    // set the flag then.
    celebration->set_complete_listener([celebration](int, int) {
      celebration->remove_from_parent();
      g_cRltPopupView = 1;
    });
    celebration->set_animation(0, "01", false);
    return;
  }
  playEffect("snd/30.ogg");
  if (layer_.hint_shuffle().shuffle_state() != shuffle_step::gave_up)
    view_itembuy_popup(game_tag::buy_moves);
  else
    view_result();
}

// Undoes what cb_resultTimer set up for the celebration. The dim picture is left alone, since
// view_result wants it shown.
void GamePopups::result_after_clear_animation() {
  if (layer_.hud().top_bar()) layer_.reorder_child(layer_.hud().top_bar(), zorder::top_bar);
  if (layer_.hud().clear_banner()) layer_.hud().clear_banner()->set_visible(false);
  if (layer_.hud().clear_title()) layer_.hud().clear_title()->set_visible(false);
  view_result();
}

// Common entry to the stage, challenge and versus results: it closes the other popups, resets the
// star count and empties the result popup before the mode's own function fills it.
void GamePopups::view_result() {
  // The result is the one popup on screen: whatever else was open goes first.
  if (pause_popup_) pause_popup_->hide();
  if (exit_popup_) exit_popup_->hide();
  if (itembuy_popup_) itembuy_popup_->hide();
  if (nogold_popup_) nogold_popup_->hide();
  if (shop_popup_) shop_popup_->hide();
  if (layer_.boosters().booster_armed() && !layer_.boosters().item_busy() && !layer_.boosters().syringe_menu())
    layer_.boosters().item_end_proc();
  ex_cPopup = popup_id::result;
  stars_shown_ = 0;
  refresh_input();
  // The functions of the modes use result_popup_ without testing it, so they rely on this return.
  if (!result_popup_) return;
  result_popup_->clear();
  result_popup_->set_visible(true);
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  if (ex_cPlaytype == play_type::stage)
    view_stage_result();
  else if (ex_cPlaytype == play_type::challenge)
    view_challenge_result();
  else if (ex_cPlaytype == play_type::versus)
    view_versus_result();
}

// Records the clear, then moves ex_nProbIdx to the next stage. The index must advance last,
// because record_stage_clear reads it; after the last stage it equals kStageCount, which the range
// check turns away.
void GamePopups::save_stage_clear() {
  const int16_t i = ex_nProbIdx;
  if (i < 0 || i >= kStageCount) return;
  record_stage_clear();
  clear_recorded_ = -1;  // the next stage's clear is its own
  ex_nProbIdx = static_cast<int16_t>(i + 1);
}

// May run more than once for one play. clear_recorded_ holds the stars already recorded, or -1 for
// none, so a clear with 0 stars is still recorded once, and a repeat without more stars does
// nothing.
void GamePopups::record_stage_clear() {
  const int16_t i = ex_nProbIdx;
  if (i < 0 || i >= kStageCount || clear_recorded_ >= layer_.score_goals().stars_earned()) return;
  // A second record of the play (the result's, with the bonus's stars) credits the chest only the stars since.
  const int8_t old = ex_cProb[i];  // after a first record: the stars it saved, or the better ones of before
  const int8_t s = layer_.score_goals().stars_earned();
  clear_recorded_ = s;
  // The chest counts only while stage index 30 is open and its time and index are both 0. This is
  // tested before the next stage is opened below, so the record that opens index 30 adds nothing
  // to the chest.
  if (ex_cProb[kChestStage] != kProbLocked && ex_lTreasureTime == 0 && ex_nTreasureIdx == 0 &&
      ex_cTreasureStar < kTreasureStarCap) {
    // A first clear credits all its stars, since kProbCurrent is a marker and not a star count.
    // Otherwise only the gain counts: 1 saved and 3 now adds 2, while 3 saved and 2 now adds
    // nothing.
    if (old == kProbCurrent) {
      ex_cTreasureStar = static_cast<int8_t>(ex_cTreasureStar + s);
      timeWrite();
    } else if (old < s) {
      ex_cTreasureStar = static_cast<int8_t>(ex_cTreasureStar + s - old);
      timeWrite();
    }
  }
  // The better result is kept, but the marker gives way to any star count, even 0.
  if (ex_cProb[i] == kProbCurrent || ex_cProb[i] < s) ex_cProb[i] = s;
  // Only a locked stage is opened, so replaying an earlier stage keeps the stars of the one after
  // it.
  if (i + 1 < kStageCount && ex_cProb[i + 1] == kProbLocked) ex_cProb[i + 1] = kProbCurrent;
  probWrite(true);
}

void GamePopups::view_stage_result() {
  ResultPopup& popup = *result_popup_;
  popup.add_picture("toptitle_stage.webp", {255, 658});
  // Must be read before save_stage_clear advances the index.
  const int stage_number = ex_nProbIdx + 1;
  const int digits = stage_number >= 100 ? 3 : stage_number >= 10 ? 2 : 1;
  // The stage number starts where the one-, two- or three-figure number did, closer now.
  const float first_x = digits == 1 ? 427 : digits == 2 ? 410 : 393;
  popup.add_number_from("toptitle_stage%d.webp", stage_number, first_x, 658, kStageDigitPitch);

  const bool cleared = layer_.turn().game_state() == turn::result;
  if (cleared) save_stage_clear();
  popup.add_picture(cleared ? "clear.webp" : "failed.webp", {322.5f, 370});
  for (int n = 0; n < 3; ++n) popup.add_picture("star01.webp", {162.5f + 160 * n, 480});
  popup.add_picture("score.webp", {322.5f, 270});
  popup.add_centred_number("toptitle_stage%d.webp", std::min(layer_.score_goals().score(), 999999), 322.5f, 257,
                           kStageDigitPitch);

  engine::Menu* menu = nullptr;
  const std::pair<const char*, std::pair<int, engine::Vec2>> world = {"btn_worldmap.webp",
                                                                      {game_tag::leave, kLeftButton}};
  const std::pair<const char*, std::pair<int, engine::Vec2>> share = {"btn_share.webp",
                                                                      {game_tag::more_games, {590, 658}}};
  // After a clear ex_nProbIdx has already advanced, so kStageCount here means the last stage was
  // just cleared and there is no next one to offer.
  if (!cleared)
    menu = popup.add_buttons({world, {"btn_retry.webp", {game_tag::result_retry, kRightButton}}, share});
  else if (ex_nProbIdx >= kStageCount)
    menu = popup.add_buttons({world, share});
  else
    menu = popup.add_buttons({world, {"btn_next.webp", {game_tag::next_stage, kRightButton}}, share});

  if (cleared && layer_.score_goals().stars_earned() >= 1) {
    playEffect("snd/36.ogg");
    // The buttons stay off until cb_result_star_done has handled the last star. The menu must
    // exist by now, as reveal_star may call back at once.
    menu->set_enabled(false);
    popup.reveal_star(1, [this](int star) { cb_result_star_done(star); });
  }
}

// Chains the stars: with 2 earned, star 1 starts star 2, and star 2 finds none left and turns the
// buttons on.
void GamePopups::cb_result_star_done(int star) {
  stars_shown_ = static_cast<uint8_t>(star);
  if (star < layer_.score_goals().stars_earned()) {
    playEffect("snd/36.ogg");
    result_popup_->reveal_star(star + 1, [this](int next) { cb_result_star_done(next); });
    return;
  }
  if (engine::Menu* menu = result_popup_->buttons()) menu->set_enabled(true);
}

void GamePopups::view_challenge_result() {
  ResultPopup& popup = *result_popup_;
  popup.add_picture("arcade_result.webp", {322.5f, 658});
  if (ex_nArcdScore < layer_.score_goals().score()) ex_nArcdScore = layer_.score_goals().score();
  const int32_t thousands = layer_.score_goals().score() / 1000;
  // Two gold for each full thousand, so 12345 points give 24; from 5,000,000 points on it is a
  // flat 9999.
  const int32_t gold = thousands < 5000 ? 2 * thousands : 9999;
  ex_nGold = add_capped(ex_nGold, gold);
  itemscoreWrite(false, false);
  popup.add_picture("coin.webp", {225, 510}, 0.8f);
  popup.add_picture("num_x.webp", {322.5f, 510});
  popup.add_number_from("toptitle_stage%d.webp", gold, 380, 510, kStageDigitPitch);
  popup.add_picture("score.webp", {322.5f, 380});
  popup.add_centred_number("toptitle_stage%d.webp", std::min(layer_.score_goals().score(), 99999999), 322.5f, 367,
                           kStageDigitPitch);
  popup.add_picture("arcade_best.webp", {322.5f, 270});
  popup.add_centred_number("num_playtime%d.webp", std::clamp(ex_nArcdScore, 0, 99999999), 322.5f, 255, 32);
  popup.add_buttons({{"btn_worldmap.webp", {game_tag::leave, kLeftButton}},
                     {"btn_retry.webp", {game_tag::result_retry, kRightButton}}});
  doArcdPlayResult();
  playEffect("snd/30.ogg");
}

void GamePopups::view_versus_result() {
  layer_.versus().reset_versus_idle();
  ResultPopup& popup = *result_popup_;
  const bool won = layer_.turn().game_state() == turn::result;
  if (won) {
    popup.add_picture("coin.webp", {225, 510}, 0.8f);
    popup.add_picture("num_x.webp", {322.5f, 510});
    // The amount is only displayed; this function leaves ex_nGold unchanged.
    popup.add_number_from("toptitle_stage%d.webp", kVersusWinGold, 380, 510, kStageDigitPitch);
  }
  popup.add_picture(won ? "toptitle_win.webp" : "toptitle_lose.webp", {322.5f, 658});
  popup.add_picture("playtime.webp", {322.5f, 380});
  const int seconds = static_cast<int>(layer_.versus().versus_time());
  // Minutes stop at 99, while the seconds come from the uncapped time and stay within 0 to 59: 125
  // s gives "0205" and 6065 s gives "9905".
  const int minutes = std::min(seconds / 60, 99);
  char text[8];
  std::snprintf(text, sizeof text, "%.2d%.2d", minutes, seconds - 60 * (seconds / 60));
  // The gap of 55 between the second and third figures, against 32 within each pair, leaves room
  // for the mark at 322.5.
  const float xs[4] = {265, 297, 352, 384};
  for (int k = 0; k < 4; ++k) add_digit_sprite(&popup, "num_playtime%d.webp", text[k] - '0', {xs[k], 365}, 2);
  popup.add_picture("num_playtime_2.webp", {322.5f, 380});
  // Clear of the seconds' last figure (369..399), which it covered at 412.5.
  popup.add_picture("num_playtime_1.webp", {kClockMarkX, 380});
  popup.add_picture("score.webp", {322.5f, 270});
  popup.add_centred_number("toptitle_stage%d.webp", std::min(layer_.score_goals().score(), 999999), 322.5f, 257,
                           kStageDigitPitch);
  popup.add_buttons({{"btn_worldmap.webp", {game_tag::leave, kLeftButton}},
                     {"btn_retry.webp", {game_tag::result_retry, kRightButton}}});
  playEffect(won ? "snd/34.ogg" : "snd/35.ogg");
}
