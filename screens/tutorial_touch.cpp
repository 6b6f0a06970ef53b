// How the taps move a tutorial on: a touch that dismisses a box, and a
// standing tap on the lifted cells, which hides the hint and either waits for
// the next one or ends the tutorial before the tap is played as usual.
#include "board/game_layer.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "screens/tutorial.h"
#include "state/globals.h"

namespace {

constexpr float kHintDelay = 0.8f;

// The cells each step lifts, for putting them back once its tap stands.
const std::pair<int8_t, int8_t> kMissileRow[] = {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};

}  // namespace

bool Tutorial::tutorial_touch_begin_proc() {
  if (tutorial_step_ >= tutorial::first_introduction) return true;
  return tutorial_step_ == tutorial::intro && (tutorial_sub_ == 0 || tutorial_sub_ == 4);
}

bool Tutorial::tutorial_touch_end_proc() {
  if (tutorial_step_ >= tutorial::first_introduction) {
    tutorial_end_proc();
    return true;
  }
  if (tutorial_step_ != tutorial::intro) return false;
  if (tutorial_sub_ == 0) {
    tutorial_sub_ = 1;
    layer_.remove_child_by_tag(game_tag::tutorial_goal);
    for (auto [x, y] : {std::pair<int8_t, int8_t>{4, 5}, {4, 6}}) tutorial_raise(x, y);
    tutorial_show_box(1);
    const HudFrame f = hud_frame(layer_);
    tutorial_point(tutorial_finger_, {f.centre_x + 65, f.centre_y - 105});
    if (tutorial_spine_) {
      tutorial_spine_->clear_tracks();
      tutorial_spine_->remove_from_parent();
      tutorial_spine_ = nullptr;
    }
    return true;
  }
  if (tutorial_sub_ == 4) {
    tutorial_end_proc();
    if (layer_.hud().moves_panel()) layer_.reorder_child(layer_.hud().moves_panel(), zorder::hud);
    for (engine::Sprite* digit : layer_.hud().move_digits())
      if (digit) layer_.reorder_child(digit, zorder::hud_front);
    return true;
  }
  return false;
}

void Tutorial::tutorial_tap_stands_proc() {
  if (ex_cPlaytype != play_type::stage || tutorial_step_ > tutorial::marble) return;
  auto hide_hint = [this] {
    if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(false);
    if (tutorial_finger_) {
      tutorial_finger_->stop_all_actions();
      tutorial_finger_->set_visible(false);
    }
    if (tutorial_box_) tutorial_box_->set_visible(false);
  };
  auto wait_for_hint = [this] {
    tutorial_wait_ = 1;
    layer_.refresh_input();
    layer_.schedule_once([this](float dt) { cb_tutorialTimer(dt); }, kHintDelay, "tutorial");
  };
  switch (tutorial_step_) {
    case tutorial::intro:
      ++tutorial_sub_;
      hide_hint();
      if (tutorial_sub_ == 2 || tutorial_sub_ == 4) wait_for_hint();
      layer_.refresh_input();  // sub-step 3 is one free move: the HUD is the player's
      return;
    case tutorial::missile:
      ++tutorial_sub_;
      hide_hint();
      if (tutorial_sub_ == 1) {
        wait_for_hint();
        for (auto [x, y] : kMissileRow) tutorial_lower(x, y);
      } else {
        tutorial_end_proc();
      }
      return;
    default:
      // The end puts every cell the step lifted back.
      tutorial_end_proc();
      return;
  }
}

bool Tutorial::tutorial_tap_allowed(const GridObjSprite* object) const {
  return object && object->local_z_order() > zorder::dim;
}

bool Tutorial::tutorial_group_allowed(const GridObjSprite* object) const {
  return tutorial_tap_allowed(object) || (tutorial_step_ == tutorial::intro && tutorial_sub_ == 3);
}
