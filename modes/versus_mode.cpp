// The versus mode: the host's messages once per frame, the opponent's bar, the
// notices with their OK button, the waiting indicator, the 10 s idle rule and
// the result once the board is at rest.
#include "modes/versus_mode.h"

#include <cstdlib>
#include <cstring>

#include "board/game_layer.h"
#include "board/screen_events.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/capped.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/host_queue.h"
#include "state/save_files.h"
#include "state/text_boxes.h"
#include "state/texts.h"

namespace {

constexpr float kIdleLimit = 10.0f;
constexpr float kResultDelay = 1.0f;
constexpr float kWaitSeconds = 10.0f;
constexpr int32_t kWinScore = 2500;
constexpr float kBarWidth = 212, kBarHeight = 30;
constexpr int kWaitText = 5, kLeftText = 6;
constexpr int kWaitZ = 2004;

namespace versus_code {
constexpr uint8_t ended = 100;
constexpr uint8_t ended_too = 101;
constexpr uint8_t opp_score = 109;
constexpr uint8_t opp_left = 111;
constexpr uint8_t start = 115;
}  // namespace versus_code

}  // namespace

bool VersusMode::versus_waiting() const { return versus_wait_label_ && versus_wait_label_->is_visible(); }

// The rest of the frame's step (flights, combinations, the automatic player, the hint) runs after this in every
// state, so a cascade still under way when the match is decided comes to rest and the result can follow.
bool VersusMode::versus_frame_proc(float dt) {
  if (ex_bCall) {
    ex_bCall = false;
    return false;
  }
  const bool result_shown = layer_.screen_events().result_on_screen();
  if (ex_cPopup == popup_id::versus_waiting || versus_waiting() || result_shown) {
    versus_idle_ += dt;
    if (versus_idle_ >= kIdleLimit) {
      versus_idle_ = 0;
      layer_.pre_replaceScene();  // tells the host the match is over
      return false;
    }
  } else if (layer_.turn().game_state() == turn::play) {
    versus_time_ += dt;
  } else if (layer_.turn().game_state() == turn::result) {
    if (layer_.board().board_settled() && !layer_.specials().marble_busy()) {
      versus_idle_ += dt;
      if (versus_idle_ > kResultDelay) {
        versus_idle_ = 0;
        layer_.screen_events().view_result();
      }
    } else {
      versus_idle_ = 0;
    }
  }
  if (getMessageCount() >= 1) {
    getMessage();
    versus_message_proc();
  }
  return !layer_.leaving;
}

void VersusMode::versus_message_proc() {
  const auto code = static_cast<uint8_t>(ex_cMultiPlayMsg[0]);
  if (code == 0) return;
  last_versus_code_ = code;
  switch (code) {
    case versus_code::ended:
    case versus_code::ended_too:
      view_multi_exception_popup(kLeftText, false);
      break;
    case versus_code::opp_score:
      if (layer_.turn().game_state() == turn::play)
        netopp_score_proc();
      else if (layer_.turn().game_state() == turn::result && !versus_waiting())
        netopp_first_proc();
      break;
    case versus_code::opp_left:
      view_multi_exception_popup(kLeftText, true);
      break;
    case versus_code::start:
      versus_match_start();
      break;
    default:
      break;  // 102..108, 110, 112..114 and anything else: ignored
  }
}

void VersusMode::netopp_score_proc() {
  // Five ASCII digits after the code; the number stops at the first non-digit.
  char digits[6] = {};
  std::memcpy(digits, ex_cMultiPlayMsg + 1, 5);
  const int v = std::atoi(digits);
  opp_score_ = v;
  if (!layer_.hud().gauge_fill_opp()) return;
  layer_.hud().gauge_fill_opp()->set_visible(true);
  const float left = layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2 + 185 - kBarWidth / 2;
  if (v < kWinScore) {
    if (static_cast<float>(v) / kWinScore >= 0.8f && layer_.hud().gauge_blink() == 0) {
      layer_.hud().gauge_fill_opp()->run_action(engine::RepeatForever::create(
          engine::Sequence::create({engine::FadeOut::create(0.4f), engine::FadeIn::create(0.4f)})));
      layer_.hud().set_gauge_blink(1);
    }
    Hud::view_bar_region(layer_.hud().gauge_fill_opp(), "multi_gage.webp", left,
                         kBarWidth * static_cast<float>(v < 0 ? 0 : v) / kWinScore, kBarHeight);
    return;
  }
  layer_.hud().gauge_fill_opp()->stop_all_actions();
  layer_.hud().gauge_fill_opp()->set_opacity(255);
  layer_.hud().set_gauge_blink(0);
  Hud::view_bar_region(layer_.hud().gauge_fill_opp(), "multi_gage.webp", left, kBarWidth, kBarHeight);
  layer_.turn().enter_over();  // the opponent got there first
  layer_.refresh_input();
  layer_.screen_events().view_result();
}

// The own score reached 2500 too, but the host's referee had the opponent's 2500 first: the win (and its 2
// gold) goes back and the match is lost, so both players see the same winner. A verdict that comes after
// the result has shown turns it into the loss it is.
void VersusMode::netopp_first_proc() {
  char digits[6] = {};
  std::memcpy(digits, ex_cMultiPlayMsg + 1, 5);
  if (std::atoi(digits) < kWinScore) return;  // a late score of the opponent: the win stands
  ex_nGold = add_capped(ex_nGold, -2);
  itemscoreWrite(true, true);
  layer_.turn().enter_play();  // the opponent's winning score is applied as during play
  netopp_score_proc();
}

void VersusMode::view_multi_exception_popup(int text, bool win) {
  versus_idle_ = 0;
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  // The notice is the one popup on screen: a pause, an exit question or a purchase open under it goes.
  layer_.screen_events().hide_under_notice();
  if (layer_.boosters().booster_armed() && !layer_.boosters().item_busy() && !layer_.boosters().syringe_menu())
    layer_.boosters().item_end_proc();
  layer_.screen_events().hide_result();
  if (versus_waiting()) {
    versus_wait_label_->set_visible(false);
    if (versus_wait_timer_) {
      versus_wait_timer_->stop_all_actions();
      versus_wait_timer_->set_visible(false);
    }
  }
  ex_cPopup = popup_id::versus_waiting;
  // Its OK goes through the layer's buttons: the notice closes and the scene is left.
  if (versus_popup_) layer_.screen_events().close_notice(versus_popup_);
  const HudFrame f = hud_frame(layer_);
  versus_popup_ = layer_.screen_events().open_notice({f.centre_x, f.centre_y - 40}, text);
  if (layer_.turn().game_state() == turn::play && win) {
    layer_.turn().enter_result();
    ex_nGold = add_capped(ex_nGold, kVersusWinGold);
    itemscoreWrite(true, true);
  }
  layer_.refresh_input();
}

void VersusMode::build_versus_wait() {
  const HudFrame f = hud_frame(layer_);
  versus_wait_label_ = create_box_label(TextTable::desc, kWaitText);
  if (versus_wait_label_) {
    versus_wait_label_->set_position(f.centre_x, f.centre_y - 40);
    versus_wait_label_->set_visible(false);
    layer_.add_child(versus_wait_label_, kWaitZ);
  }
  if (auto* bar = engine::Sprite::create_with_sprite_frame_name("loading_1.webp")) {
    versus_wait_timer_ = engine::ProgressTimer::create(bar);
    versus_wait_timer_->set_type(engine::ProgressTimerType::bar);
    versus_wait_timer_->set_bar_change_rate({1, 0});
    versus_wait_timer_->set_midpoint({0, 0.1f});
    versus_wait_timer_->set_position(f.centre_x, f.centre_y);
    versus_wait_timer_->set_visible(false);
    layer_.add_child(versus_wait_timer_, kWaitZ);
  }
}

void VersusMode::versus_new_match() {
  ex_cPopup = popup_id::none;
  layer_.screen_events().hide_result();
  doMultiPlayStart();
  versus_idle_ = 0;
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  if (versus_wait_label_) versus_wait_label_->set_visible(true);
  if (versus_wait_timer_) {
    versus_wait_timer_->set_visible(true);
    versus_wait_timer_->stop_all_actions();
    versus_wait_timer_->run_action(engine::ProgressFromTo::create(kWaitSeconds, 0, 100));
  }
  layer_.refresh_input();
}

void VersusMode::versus_match_start() {
  layer_.next_init_game();
  versus_time_ = 0;
  opp_score_ = 0;
  if (layer_.hud().gauge_fill_opp()) {
    layer_.hud().gauge_fill_opp()->stop_all_actions();
    layer_.hud().gauge_fill_opp()->set_opacity(255);
  }
  layer_.hud().set_gauge_blink(0);
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(false);
  if (versus_wait_label_) versus_wait_label_->set_visible(false);
  if (versus_wait_timer_) {
    versus_wait_timer_->stop_all_actions();
    versus_wait_timer_->set_visible(false);
  }
  layer_.refresh_input();
}
