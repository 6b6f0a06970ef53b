// The game screen's answer to what the boosters, the modes and the automatic
// player tell it or ask of it: each call forwards to the popups, the tutorial
// or the automatic player, at the moment it is made.
#pragma once

#include "board/screen_events.h"

class GameLayer;

class GameScreenEvents final : public ScreenEvents {
 public:
  explicit GameScreenEvents(GameLayer& layer) : layer_(layer) {}

  bool hud_takes_input() const override;
  void view_item_purchase(int item) override;
  void booster_chosen() override;
  bool tutorial_running() const override;
  bool result_on_screen() const override;
  void view_result() override;
  void hide_result() override;
  void hide_under_notice() override;
  MessagePopup* open_notice(engine::Vec2 centre, int text) override;
  void close_notice(MessagePopup* notice) override;
  bool tutorial_at_intro() const override;
  void tutorial_end_proc() override;
  void enable_input_listeners() override;
  bool tutorial_group_allowed(const GridObjSprite* object) const override;
  bool tutorial_tap_allowed(const GridObjSprite* object) const override;
  bool tutorial_touch_end_proc() override;
  void tutorial_tap_stands_proc() override;

 private:
  GameLayer& layer_;
};
