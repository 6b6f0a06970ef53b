// Points and moves: the score with its floating digits, the stars and the
// gauges of the three modes, and the cost of a move.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "board/game_layer.h"
#include "engine/actions.h"
#include "engine/skeleton.h"
#include "modes/versus_mode.h"
#include "state/capped.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"

namespace {

constexpr float kDigitPitch = 23;
constexpr float kStageGaugeWidth = 176, kStageGaugeHeight = 30;
constexpr float kArcadeGaugeWidth = 420, kArcadeGaugeHeight = 28, kArcadeGaugeFull = 1500;
constexpr float kVersusBarWidth = 212, kVersusBarHeight = 30;
constexpr int32_t kVersusWinScore = 2500;

}  // namespace

void GameLayer::score_proc(int8_t x, int8_t y, int16_t points) {
  score += points;
  if (x >= 0 && x <= 8 && y >= 0 && y <= 9) view_score_digits(x, y, points);

  if (ex_cPlaytype == play_type::stage) {
    const int32_t thresholds[3] = {star1_score, star2_score, target_score};
    bool third_now = false;
    for (int star = 0; star < 3; ++star) {
      engine::Sprite* mark = gauge_stars[star];
      const bool open = mark ? mark->tag() == game_tag::star_open : stars_earned <= star;
      if (score < thresholds[star] || !open) continue;
      stars_earned = static_cast<int8_t>(star + 1);
      third_now = third_now || star == 2;
      if (!mark) continue;
      mark->set_tag(game_tag::star_animating);
      auto* effect =
          engine::SkeletonAnimation::create_with_json_file("ani/game/starpoint.json", "ani/game/starpoint.atlas", 1);
      if (!effect) continue;
      effect->set_position(mark->position());
      add_child(effect, zorder::effect);
      effect->set_complete_listener([effect](int, int) {
        effect->remove_from_parent();
        g_cStarAniDone = 1;  // the next step shows the mark as reached
      });
      if (!effect->set_animation(0, "animation", false)) effect->remove_from_parent();
    }
    view_score_gauge(third_now);
  } else if (ex_cPlaytype == play_type::challenge) {
    // The cascade of the move that emptied the gauge still counts: it may bring the gauge back.
    if (game_state != turn::play && game_state != turn::over) return;
    view_arcd_cur_score();
    target_score =
        std::min(static_cast<int32_t>(points * 0.63f + target_score), static_cast<int32_t>(kArcadeGaugeFull));
    if (gauge_fill) gauge_fill->set_visible(true);
    view_arcd_gauge(false);
  } else {
    if (game_state != turn::play) return;
    doMultiPlayScore(static_cast<int16_t>(std::min(score, static_cast<int32_t>(INT16_MAX))));
    const float left = visible_origin[0] + visible_size[0] / 2 - 185 - kVersusBarWidth / 2;
    if (gauge_fill) gauge_fill->set_visible(true);
    const float share = std::min(1.0f, static_cast<float>(score) / kVersusWinScore);
    view_bar_region(gauge_fill, "multi_gage.webp", left, kVersusBarWidth * share, kVersusBarHeight);
    if (score >= kVersusWinScore) {
      game_state = turn::result;
      ex_nGold = add_capped(ex_nGold, kVersusWinGold);
      itemscoreWrite(true, true);
      refresh_input();
      versus().reset_versus_idle();
    }
  }
}

void GameLayer::view_score_digits(int8_t x, int8_t y, int16_t points) {
  char text[8];
  std::snprintf(text, sizeof text, "%d", points);
  const int n = static_cast<int>(std::strlen(text));
  const engine::Vec2 centre = cell_center(x, y);
  const float first = centre.x - kDigitPitch / 2 * static_cast<float>(n - 1);  // 0, 11.5, 23, ... left of centre
  for (int i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') continue;
    char name[24];
    std::snprintf(name, sizeof name, "num_score%d.webp", text[i] - '0');
    engine::Sprite* digit = engine::Sprite::create_with_sprite_frame_name(name);
    if (!digit) continue;
    digit->set_position(first + kDigitPitch * static_cast<float>(i), centre.y);
    add_child(digit, zorder::score_digits);
    digit->run_action(engine::Sequence::create({engine::MoveBy::create(0.2f, {0, 30}), engine::RemoveSelf::create()}));
  }
}

void GameLayer::view_score_gauge(bool reached_top) {
  if (!gauge_fill || target_score <= 0) return;
  const float left = visible_origin[0] + visible_size[0] - 156 - kStageGaugeWidth / 2;
  if (score <= target_score) {
    view_bar_region(gauge_fill, "ui_gage01.webp", left,
                    kStageGaugeWidth * static_cast<float>(score) / static_cast<float>(target_score), kStageGaugeHeight);
  } else if (reached_top) {
    view_bar_region(gauge_fill, "ui_gage01.webp", left, kStageGaugeWidth, kStageGaugeHeight);
    gauge_fill->set_position(visible_origin[0] + visible_size[0] - 156, visible_origin[1] + visible_size[1] - 291);
  }
  gauge_fill->set_visible(true);
}

void GameLayer::view_arcd_gauge(bool update_blink) {
  if (!gauge_fill) return;
  const float share = static_cast<float>(target_score) / kArcadeGaugeFull;
  if (update_blink && share <= 0.2f && gauge_blink == 0) {
    gauge_fill->run_action(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.4f), engine::FadeIn::create(0.4f)})));
    gauge_blink = 1;
  } else if (update_blink && share > 0.2f && gauge_blink == 1) {
    gauge_fill->stop_all_actions();
    gauge_fill->set_opacity(255);
    gauge_blink = 0;
  }
  const float left = visible_origin[0] + visible_size[0] / 2 + 80 - kArcadeGaugeWidth / 2;
  view_bar_region(gauge_fill, "arcade_gage01.webp", left, kArcadeGaugeWidth * share, kArcadeGaugeHeight);
}

void GameLayer::move_cnt_proc() {
  if (ex_cPlaytype == play_type::stage) {
    if (moves_left < 1) return;
    --moves_left;
    view_move_cnt();
    if (moves_left == 0) {
      // The per-frame step decides, once the board is quiet, whether this was a win or a loss.
      state_timer = 0;
      refresh_input();
    }
  } else if (ex_cPlaytype == play_type::challenge) {
    target_score -= 100;
    if (target_score >= 1) {
      view_arcd_gauge(true);
      return;
    }
    if (gauge_fill) gauge_fill->set_visible(false);
    state_timer = 0;
    game_state = turn::over;
    refresh_input();
  }
}
