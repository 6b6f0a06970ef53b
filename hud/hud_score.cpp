// The score's displays: the points of a removal floating up from its cell,
// the stage's score gauge and the challenge's time gauge with its blinking.
#include <cstdio>
#include <cstring>

#include "board/game_layer.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "hud/hud.h"

namespace {

constexpr float kDigitPitch = 23;
constexpr float kStageGaugeWidth = 176, kStageGaugeHeight = 30;
constexpr float kArcadeGaugeWidth = 420, kArcadeGaugeHeight = 28, kArcadeGaugeFull = 1500;

}  // namespace

// Spells the points as one sprite per digit, centred on the cell. The sprites aren't kept
// anywhere, since each one removes itself when its rise ends.
void Hud::view_score_digits(int8_t x, int8_t y, int16_t points) {
  // The longest 16-bit value, "-32768", needs seven characters with its end mark, so eight are
  // enough.
  char text[8];
  std::snprintf(text, sizeof text, "%d", points);
  const int n = static_cast<int>(std::strlen(text));
  const engine::Vec2 centre = layer_.board().cell_center(x, y);
  const float first = centre.x - kDigitPitch / 2 * static_cast<float>(n - 1);  // 0, 11.5, 23, ... left of centre
  for (int i = 0; i < n; ++i) {
    // A minus sign has no picture; it is skipped but still takes up its place in the row.
    if (text[i] < '0' || text[i] > '9') continue;
    char name[24];
    std::snprintf(name, sizeof name, "num_score%d.webp", text[i] - '0');
    engine::Sprite* digit = engine::Sprite::create_with_sprite_frame_name(name);
    if (!digit) continue;
    digit->set_position(first + kDigitPitch * static_cast<float>(i), centre.y);
    layer_.add_child(digit, zorder::score_digits);
    digit->run_action(engine::Sequence::create({engine::MoveBy::create(0.2f, {0, 30}), engine::RemoveSelf::create()}));
  }
}

// Draws the score as a share of the target: 500 of 2000 fills 44 of the 176. Past the target the
// bar is redrawn just when reached_top is set, and otherwise keeps its last length. A target of 0
// or less returns early, which also avoids dividing by zero.
void Hud::view_score_gauge(bool reached_top) {
  if (!gauge_fill_ || layer_.score_goals().target_score() <= 0) return;
  // Measured from the right edge here; on a screen 720 wide it comes to 720 - 156 - 88 = 476, the
  // same left edge create_hud_marks uses.
  const float left = layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] - 156 - kStageGaugeWidth / 2;
  if (layer_.score_goals().score() <= layer_.score_goals().target_score()) {
    view_bar_region(gauge_fill_, "ui_gage01.webp", left,
                    kStageGaugeWidth * static_cast<float>(layer_.score_goals().score()) /
                        static_cast<float>(layer_.score_goals().target_score()),
                    kStageGaugeHeight);
  } else if (reached_top) {
    view_bar_region(gauge_fill_, "ui_gage01.webp", left, kStageGaugeWidth, kStageGaugeHeight);
    // Sets the height as well as the abscissa; view_bar_region moves the bar sideways only.
    gauge_fill_->set_position(layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] - 156,
                              layer_.board().visible_origin()[1] + layer_.board().visible_size()[1] - 291);
  }
  gauge_fill_->set_visible(true);
}

// Redraws the time bar on each call, but starts or stops the blinking only when update_blink is
// set. gauge_blink_ remembers whether the endless fade is running, so that it isn't started a
// second time on top of itself.
void Hud::view_arcd_gauge(bool update_blink) {
  if (!gauge_fill_) return;
  const float share = static_cast<float>(layer_.score_goals().target_score()) / kArcadeGaugeFull;
  // A share of 0.2 is 300 of the full 1500, and 300 itself already blinks.
  if (update_blink && share <= 0.2f && gauge_blink_ == 0) {
    gauge_fill_->run_action(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.4f), engine::FadeIn::create(0.4f)})));
    gauge_blink_ = 1;
  } else if (update_blink && share > 0.2f && gauge_blink_ == 1) {
    gauge_fill_->stop_all_actions();
    // The fade may be stopped halfway, so full opacity has to be put back by hand.
    gauge_fill_->set_opacity(255);
    gauge_blink_ = 0;
  }
  const float left =
      layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2 + 80 - kArcadeGaugeWidth / 2;
  view_bar_region(gauge_fill_, "arcade_gage01.webp", left, kArcadeGaugeWidth * share, kArcadeGaugeHeight);
}
