// The counters of the HUD: each redraw drops the old digit sprites of its
// counter and lays out the new value.
#include <algorithm>

#include "board/game_layer.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"

namespace {

constexpr int64_t kMaxShownScore = 99999999;
constexpr int32_t kLeastShownBest = 5000;

// With three moves left the count swells and shrinks to catch the eye.
void pulse(engine::Sprite* digit) {
  std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 1.5f)};
  for (int k = 0; k < 4; ++k) {
    steps.push_back(engine::ScaleTo::create(0.2f, 1.0f));
    steps.push_back(engine::ScaleTo::create(0.2f, 1.5f));
  }
  steps.push_back(engine::ScaleTo::create(0.2f, 1.0f));
  digit->run_action(engine::Sequence::create(steps));
}

// Counters of up to three digits: the hundreds picture (always a 1 for the
// values a signed byte holds) then two digits; slot 0 hundreds, 1 tens, 2 ones.
// x_one: where a single digit stands; x_two: tens and ones of two digits;
// x_hundred: the hundreds picture, the rest then at x_two[1] and beyond.
struct CounterPlaces {
  float x_one;
  float x_two[2];
  float x_three[3];
};

void draw_counter(engine::Node* parent, engine::Sprite* (&slots)[3], const char* pattern, int value,
                  const CounterPlaces& at, float y) {
  remove_digit_sprites(slots, 3);
  if (value < 10) {
    slots[2] = add_digit_sprite(parent, pattern, value, {at.x_one, y}, zorder::hud_front);
  } else if (value < 100) {
    slots[1] = add_digit_sprite(parent, pattern, value / 10, {at.x_two[0], y}, zorder::hud_front);
    slots[2] = add_digit_sprite(parent, pattern, value % 10, {at.x_two[1], y}, zorder::hud_front);
  } else {
    const int rest = value - 100;
    slots[0] = add_digit_sprite(parent, pattern, 1, {at.x_three[0], y}, zorder::hud_front);
    slots[1] = add_digit_sprite(parent, pattern, rest / 10 % 10, {at.x_three[1], y}, zorder::hud_front);
    slots[2] = add_digit_sprite(parent, pattern, rest % 10, {at.x_three[2], y}, zorder::hud_front);
  }
}

}  // namespace

void Hud::view_item_cnt(char item) {
  const int i = item;
  if (i < 0 || i >= 5) return;
  remove_digit_sprites(item_count_digits_[i], 2);
  engine::MenuItemSprite* button = item_buttons_[i];
  if (!button) return;
  if (button->get_child_by_tag(game_tag::item_lock)) return;  // the padlock alone: no stock of a closed booster
  const int count = ex_nItem[i];
  if (count >= 1) {
    const int shown = std::min(count, 99);
    item_count_digits_[i][0] = add_digit_sprite(button, "num_item%d.webp", shown / 10, {76, 20}, 1);
    item_count_digits_[i][1] = add_digit_sprite(button, "num_item%d.webp", shown % 10, {98, 20}, 1);
  } else {
    item_count_digits_[i][0] = add_hud_sprite(button, "num_item_plus.webp", {87, 20}, 1);
  }
}

void Hud::view_move_cnt() {
  if (ex_cPlaytype != play_type::stage) return;
  if (layer_.score_goals().moves_left() < 0) layer_.score_goals().set_moves_left(0);
  if (layer_.score_goals().moves_left() <= 2 && move_digits_[2]) move_digits_[2]->stop_all_actions();
  const HudFrame f = hud_frame(layer_);
  const float r = f.right;
  draw_counter(&layer_, move_digits_, "num_move%d.webp", layer_.score_goals().moves_left(),
               {r - 156, {r - 172, r - 140}, {r - 188, r - 156, r - 124}}, f.top - 224.5f);
  if (layer_.score_goals().moves_left() == 3 && move_digits_[2]) pulse(move_digits_[2]);
}

void Hud::view_goal_cnt() {
  if (ex_cPlaytype != play_type::stage) return;
  if (layer_.score_goals().goal_left() < 0) layer_.score_goals().set_goal_left(0);
  const HudFrame f = hud_frame(layer_);
  const float l = f.left;
  draw_counter(&layer_, goal_digits_, "num_goal%d.webp", layer_.score_goals().goal_left(),
               {l + 184, {l + 167, l + 184}, {l + 150, l + 167, l + 184}}, f.top - 282);
  view_goal_wording();
}

void Hud::view_arcd_cur_score() {
  remove_digit_sprites(arcd_cur_digits_, 8);
  const HudFrame f = hud_frame(layer_);
  const int64_t value = std::clamp<int64_t>(layer_.score_goals().score(), 0, kMaxShownScore);
  add_digit_row(&layer_, arcd_cur_digits_, 8, "num_move%d.webp", value, f.centre_x + 80, f.top - 213, 32,
                zorder::hud_top);
}

void Hud::view_arcd_best_score() {
  remove_digit_sprites(arcd_best_digits_, 8);
  const HudFrame f = hud_frame(layer_);
  const int64_t value = std::clamp<int64_t>(ex_nArcdScore, kLeastShownBest, kMaxShownScore);
  add_digit_row(&layer_, arcd_best_digits_, 8, "num_goal%d.webp", value, f.centre_x + 110, f.top - 300, 19,
                zorder::hud_top);
}

void Hud::view_top_ui(bool visible) {
  auto show = [visible](engine::Node* node) {
    if (node) node->set_visible(visible);
  };
  show(top_character_);
  show(gauge_back_);
  show(goal_icon_);
  show(goal_wording_);
  for (auto* digit : move_digits_) show(digit);
  for (auto* digit : goal_digits_) show(digit);
  for (auto* star : gauge_stars_) show(star);
  show(goal_panel_);
  show(gauge_tick1_);
  show(moves_panel_);
  show(gauge_tick2_);
  show(gauge_fill_);
}
