// The HUD marks made with every board: the star marks on the stage gauge, the
// challenge scores and time gauge, the versus score bars; and the bar regions
// the gauges are drawn with.
#include <algorithm>

#include "board/game_layer.h"
#include "effects/score_goals.h"
#include "engine/sprite_frame_cache.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"

namespace {

// Distances are from the visible left edge, so the stage gauge runs from 476 to 652.
constexpr float kStageGaugeLeft = 476, kStageGaugeWidth = 176;
constexpr float kArcadeGaugeWidth = 420, kArcadeGaugeFull = 1500;

// Abscissas of the three star marks, from the visible left edge.
float star_mark_x(const GameLayer& layer, int star) {
  // The last star stands at the gauge's right end, 476 + 176 = 652, and reads nothing from the
  // stage file.
  if (star == 2) return kStageGaugeLeft + kStageGaugeWidth;
  // Stars 0 and 1 take their place from bytes 292 and 293 of the stage file, as a percentage of
  // the gauge: 50 gives 476 + 50 * 176 / 100 = 564.
  const auto percent = static_cast<int8_t>(layer.board().stage_file()[292 + star]);
  return kStageGaugeLeft + percent * kStageGaugeWidth / 100.0f;
}

// A bar that may have been blinking starts the new board steady.
void settle_bar(engine::Sprite* bar) {
  if (!bar) return;
  bar->stop_all_actions();
  bar->set_opacity(255);
}

}  // namespace

// Shortens a bar by cropping its frame rather than scaling it, so the picture isn't squeezed. Each
// call cuts from the full cached frame, not from the last crop, so a bar can grow again. A missing
// bar or frame leaves things as they were.
void Hud::view_bar_region(engine::Sprite* bar, const char* frame_name, float left_x, float width, float height) {
  if (!bar) return;
  engine::SpriteFrame* whole = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  if (!whole) return;
  const engine::Rect r = whole->rect();
  // A size beyond the frame would take in neighbouring pictures of the sheet, so it stops at the
  // frame's own size, and a negative one becomes 0.
  width = std::clamp(width, 0.0f, r.width);
  height = std::clamp(height, 0.0f, r.height);
  bar->set_sprite_frame(engine::SpriteFrame::create_region(whole, {r.x, r.y, width, height}));
  // Keeps the left edge at left_x whatever the width: with the anchor at 0.5, left_x 476 and width
  // 88 put the bar at 520.
  bar->set_position_x(left_x + width * bar->anchor_point().x);
}

void Hud::create_hud_marks() {
  const HudFrame f = hud_frame(layer_);
  if (ex_cPlaytype == play_type::stage) {
    for (int star = 0; star < 3; ++star) {
      // The old mark leaves the layer before its pointer is overwritten; otherwise it would stay
      // on screen with nothing left to remove it by.
      if (gauge_stars_[star]) gauge_stars_[star]->remove_from_parent();
      gauge_stars_[star] = add_hud_sprite(&layer_, "star_mini01.webp",
                                          {f.left + star_mark_x(layer_, star), f.top - 272}, zorder::gauge_marks);
      if (gauge_stars_[star]) gauge_stars_[star]->set_tag(game_tag::star_open);
    }
    view_bar_region(gauge_fill_, "ui_gage01.webp", f.left + kStageGaugeLeft, 0, 30);
  } else if (ex_cPlaytype == play_type::challenge) {
    settle_bar(gauge_fill_);
    if (gauge_fill_) gauge_fill_->set_visible(true);
    // The length is the target's share of 1500, so a target of 750 draws 210 of the 420.
    view_bar_region(gauge_fill_, "arcade_gage01.webp", f.centre_x + 80 - kArcadeGaugeWidth / 2,
                    kArcadeGaugeWidth * layer_.score_goals().target_score() / kArcadeGaugeFull, 28);
    view_arcd_best_score();
    view_arcd_cur_score();
  } else {
    // Left edges of two bars centred 185 to each side of the middle, 106 being half a bar: a
    // centre of 360 gives 69 and 439.
    const float lefts[2] = {f.centre_x - 185 - 106, f.centre_x + 185 - 106};
    engine::Sprite* bars[2] = {gauge_fill_, gauge_fill_opp_};
    for (int k = 0; k < 2; ++k) {
      settle_bar(bars[k]);
      view_bar_region(bars[k], "multi_gage.webp", lefts[k], 0, 30);
      if (bars[k]) bars[k]->set_visible(false);
    }
  }
}

void Hud::view_gauge_star(int star) {
  if (star < 0 || star > 2 || !gauge_stars_[star]) return;
  // Place and visibility are read before the old mark is removed, as the pointer may not be used
  // after that; the new picture then takes over both.
  const engine::Vec2 at = gauge_stars_[star]->position();
  const bool visible = gauge_stars_[star]->is_visible();
  gauge_stars_[star]->remove_from_parent();
  gauge_stars_[star] = add_hud_sprite(&layer_, "star_mini02.webp", at, zorder::gauge_marks);
  if (!gauge_stars_[star]) return;
  gauge_stars_[star]->set_tag(game_tag::star_reached);
  gauge_stars_[star]->set_visible(visible);
}
