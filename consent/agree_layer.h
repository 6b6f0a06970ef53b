// The terms-agreement screen: two scrollable texts, each with a check box;
// ticking both records the agreement and moves on to the consent screen or
// the logo.
#pragma once

#include "engine/layer.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
}  // namespace engine

// The terms file and the format of its keys: numbers 0..10 form the terms of
// service, 11..16 the second text.
constexpr const char* kAgreeTermsFile = "raw/agree_k.xml";
constexpr const char* kAgreeKeyFormat = "agree_cotent_%d";
constexpr int kAgreeFirstTextLast = 10;
constexpr int kAgreeSecondTextLast = 16;

class AgreeLayer : public engine::LayerColor {
 public:
  static AgreeLayer* create();
  bool init() override;

  void cb_checkbtn_touched(int tag);
  bool first_ticked() const { return ticked_[0]; }
  bool second_ticked() const { return ticked_[1]; }

 private:
  void add_text_window(int first_key, int last_key, float window_centre_below_top, float view_top_below_top);
  void cb_AgreeTimer(float dt);
  void cb_ExitTimer(float dt);
  void on_back_key();

  engine::Size visible_size_;
  engine::Vec2 visible_origin_;
  engine::Sprite* check_marks_[2] = {nullptr, nullptr};
  bool ticked_[2] = {false, false};
  engine::EventListenerKeyboard* keys_ = nullptr;
};

// The scene of the terms agreement (the scene flow makes it by name).
engine::Scene* create_agree_scene();
