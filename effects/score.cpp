// Points and moves: the score with its floating digits, the stars and the
// gauges of the three modes, and the cost of a move.
#include <algorithm>

#include "board/game_layer.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "modes/versus_mode.h"
#include "screens/hud.h"
#include "state/capped.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"

namespace {

constexpr float kArcadeGaugeFull = 1500;
constexpr float kVersusBarWidth = 212, kVersusBarHeight = 30;
constexpr int32_t kVersusWinScore = 2500;

}  // namespace

ScoreGoals::ScoreGoals(GameLayer& layer) : layer_(layer) {}

void ScoreGoals::score_proc(int8_t x, int8_t y, int16_t points) {
  score_ += points;
  // The floating points only show something: a headless run without a watcher makes none.
  if (x >= 0 && x <= 8 && y >= 0 && y <= 9 && engine::Director::instance().shows_decoration())
    layer_.hud().view_score_digits(x, y, points);

  if (ex_cPlaytype == play_type::stage) {
    const int32_t thresholds[3] = {star1_score_, star2_score_, target_score_};
    bool third_now = false;
    for (int star = 0; star < 3; ++star) {
      engine::Sprite* mark = layer_.hud().gauge_stars()[star];
      const bool open = mark ? mark->tag() == game_tag::star_open : stars_earned_ <= star;
      if (score_ < thresholds[star] || !open) continue;
      stars_earned_ = static_cast<int8_t>(star + 1);
      third_now = third_now || star == 2;
      if (!mark) continue;
      mark->set_tag(game_tag::star_animating);
      auto* effect =
          engine::SkeletonAnimation::create_with_json_file("ani/game/starpoint.json", "ani/game/starpoint.atlas", 1);
      if (!effect) continue;
      effect->set_position(mark->position());
      layer_.add_child(effect, zorder::effect);
      effect->set_complete_listener([effect](int, int) {
        effect->remove_from_parent();
        g_cStarAniDone = 1;  // the next step shows the mark as reached
      });
      if (!effect->set_animation(0, "animation", false)) effect->remove_from_parent();
    }
    layer_.hud().view_score_gauge(third_now);
  } else if (ex_cPlaytype == play_type::challenge) {
    // The cascade of the move that emptied the gauge still counts: it may bring the gauge back.
    if (layer_.turn().game_state() != turn::play && layer_.turn().game_state() != turn::over) return;
    layer_.hud().view_arcd_cur_score();
    target_score_ =
        std::min(static_cast<int32_t>(points * 0.63f + target_score_), static_cast<int32_t>(kArcadeGaugeFull));
    if (layer_.hud().gauge_fill()) layer_.hud().gauge_fill()->set_visible(true);
    layer_.hud().view_arcd_gauge(false);
  } else {
    if (layer_.turn().game_state() != turn::play) return;
    doMultiPlayScore(static_cast<int16_t>(std::min(score_, static_cast<int32_t>(INT16_MAX))));
    const float left =
        layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2 - 185 - kVersusBarWidth / 2;
    if (layer_.hud().gauge_fill()) layer_.hud().gauge_fill()->set_visible(true);
    const float share = std::min(1.0f, static_cast<float>(score_) / kVersusWinScore);
    Hud::view_bar_region(layer_.hud().gauge_fill(), "multi_gage.webp", left, kVersusBarWidth * share, kVersusBarHeight);
    if (score_ >= kVersusWinScore) {
      layer_.turn().enter_result();
      ex_nGold = add_capped(ex_nGold, kVersusWinGold);
      itemscoreWrite(true, true);
      layer_.refresh_input();
      layer_.versus().reset_versus_idle();
    }
  }
}

void ScoreGoals::move_cnt_proc() {
  if (ex_cPlaytype == play_type::stage) {
    if (moves_left_ < 1) return;
    --moves_left_;
    layer_.hud().view_move_cnt();
    if (moves_left_ == 0) {
      // The per-frame step decides, once the board is quiet, whether this was a win or a loss.
      layer_.turn().restart_timer();
      layer_.refresh_input();
    }
  } else if (ex_cPlaytype == play_type::challenge) {
    target_score_ -= 100;
    if (target_score_ >= 1) {
      layer_.hud().view_arcd_gauge(true);
      return;
    }
    if (layer_.hud().gauge_fill()) layer_.hud().gauge_fill()->set_visible(false);
    layer_.turn().restart_timer();
    layer_.turn().enter_over();
    layer_.refresh_input();
  }
}
