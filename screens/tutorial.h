// The tutorial of the game screen: owns its step, sub-step, waits and the pieces it shows (box, sentence,
// fingers, illustration, unlock burst). It calls the layer's board, dim layer, HUD and input rule, and
// schedules its timers on the layer.
#pragma once

#include <cstdint>

#include "engine/math.h"

class GameLayer;
class GridObjSprite;
namespace engine {
class Label;
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class Tutorial {
 public:
  explicit Tutorial(GameLayer& layer);

  // Decides and shows the tutorial of the stage (not the first play of stage 1); a retry shows only the goal
  // introductions, which show on every play.
  void tutorial_start_proc(bool first_play_tutorials = true);
  // The layer build's choice (and a restart's, after tutorial_end_proc): the introduction on the first play of
  // stage 1, else tutorial_start_proc.
  void tutorial_decide_proc(bool first_play_tutorials = true);
  void cb_tutorialTimer(float dt);
  void tutorial_end_proc();
  bool tutorial_touch_begin_proc();  // the tutorial takes the touch at once
  bool tutorial_touch_end_proc();    // the tutorial used the touch up
  void tutorial_tap_stands_proc();   // a standing tap during a tutorial step, before it is resolved
  // During a tutorial only a raised object may be tapped; a group also at step 0, sub-step 3 (the free move).
  bool tutorial_tap_allowed(const GridObjSprite* object) const;
  bool tutorial_group_allowed(const GridObjSprite* object) const;
  void tutorial_show_box(uint8_t text);
  bool tutorial_running() const { return tutorial_step_ != 0xFF; }

  // No tutorial and nothing waited for: a new layer's and a new board's start.
  void reset_progress();

  uint8_t tutorial_step() const { return tutorial_step_; }
  uint8_t tutorial_sub() const { return tutorial_sub_; }
  uint8_t tutorial_wait() const { return tutorial_wait_; }
  uint8_t tutorial_intro_wait() const { return tutorial_intro_wait_; }
  uint8_t tutorial_text_index() const { return tutorial_text_index_; }
  engine::Scale9Sprite* tutorial_box() const { return tutorial_box_; }
  engine::Label* tutorial_text() const { return tutorial_text_; }
  engine::SkeletonAnimation* tutorial_spine() const { return tutorial_spine_; }

 private:
  friend struct TutorialTestPeer;  // tests start from a given step or sub-step, without what the step shows
  void tutorial_intro_proc();      // step 0, the introduction the layer builds on the first play of stage 1
  // Lifts the object in (x, y) above the dim layer, keeping its z-order in aux_value; puts one back.
  void tutorial_raise(int8_t x, int8_t y);
  void tutorial_lower(int8_t x, int8_t y);
  void tutorial_lower_all();                                     // every board object still raised
  void tutorial_point(engine::Sprite* finger, engine::Vec2 at);  // shows a finger there, moving
  engine::Sprite* tutorial_add_finger(engine::Vec2 at);
  void tutorial_goal_picture(const char* illustration);
  void tutorial_booster_unlock(int item);
  void cb_tutorial_intro_ready(float dt);  // the introduction has been seen: a touch may dismiss it

  GameLayer& layer_;
  uint8_t tutorial_step_ = 0xFF;  // 0xFF: no tutorial runs; 0..4 the first stages; else the stage index introduced
  uint8_t tutorial_sub_ = 0;
  uint8_t tutorial_wait_ = 0;           // the next hint of a step is on its way: the screen takes nothing meanwhile
  uint8_t tutorial_intro_wait_ = 0;     // stage 1's introduction plays once before a touch may dismiss it
  uint8_t tutorial_text_index_ = 0xFF;  // the entry the box shows
  engine::Scale9Sprite* tutorial_box_ = nullptr;         // z 2001
  engine::Label* tutorial_text_ = nullptr;               // inside the box
  engine::Sprite* tutorial_finger_ = nullptr;            // z 2002
  engine::Sprite* tutorial_fingers_[2] = {};             // the copies for steps that point at several places
  engine::SkeletonAnimation* tutorial_spine_ = nullptr;  // the illustration of the step, z 2002
  engine::Node* tutorial_extra_ = nullptr;               // the booster unlock's burst
};
