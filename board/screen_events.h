// What the boosters, the modes and the automatic player tell the popups, the
// tutorial and the automatic player above them, or ask of them. The
// composition (game/screen_events.h) hands each call to the part, at the
// moment it is made.
#pragma once

#include <cstdint>

#include "engine/math.h"

class GridObjSprite;
class MessagePopup;

class ScreenEvents {
 public:
  virtual ~ScreenEvents() = default;

  // ---- From the boosters ----
  virtual bool hud_takes_input() const = 0;       // the input rule lets the HUD's buttons be pressed now
  virtual void view_item_purchase(int item) = 0;  // a booster with no stock offers its purchase
  virtual void booster_chosen() = 0;              // a booster is chosen: automatic play, if on, stops
  virtual bool tutorial_running() const = 0;      // a tutorial step or introduction runs

  // ---- From the versus mode ----
  virtual bool result_on_screen() const = 0;  // the result popup is made and visible
  virtual void view_result() = 0;             // the result of the stage or match opens
  virtual void hide_result() = 0;             // the result, if open, goes
  virtual void hide_under_notice() = 0;       // the popups a notice replaces give way to it
  // A notice with `text` and an OK button opens at `centre`; its OK goes through the layer's buttons.
  virtual MessagePopup* open_notice(engine::Vec2 centre, int text) = 0;
  virtual void close_notice(MessagePopup* notice) = 0;  // a notice made by open_notice leaves the screen

  // ---- From the automatic player ----
  virtual bool tutorial_at_intro() const = 0;  // the running tutorial is a stage's introduction
  virtual void tutorial_end_proc() = 0;        // the tutorial ends where it stands
  virtual void enable_input_listeners() = 0;   // taps and keys are taken again at once
  virtual bool tutorial_group_allowed(const GridObjSprite* object) const = 0;  // the step lets the group be tapped
  virtual bool tutorial_tap_allowed(const GridObjSprite* object) const = 0;    // the step lets the piece be tapped
  virtual bool tutorial_touch_end_proc() = 0;   // the tutorial takes the touch up; true when it used it
  virtual void tutorial_tap_stands_proc() = 0;  // a tap stands during a tutorial step, before it is resolved
};
