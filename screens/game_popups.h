// The popups of the game screen and the one rule of its input: owns the
// popup objects (children of the layer), the result and the lucky spin, the
// purchase state and the board's touch and key listeners. It calls the layer
// for the board, the turn, the HUD and the other parts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/events.h"
#include "engine/math.h"
#include "screens/input_rule.h"
#include "screens/popups/result_popup.h"

class GameLayer;
class LuckySpin;
class PausePopup;
class ExitPopup;
class ItemBuyPopup;
class NoGoldPopup;
class ShopPopup;
class ReviewPopup;

namespace engine {
class Node;
}

class GamePopups {
 public:
  explicit GamePopups(GameLayer& layer);
  ~GamePopups();
  GamePopups(const GamePopups&) = delete;
  GamePopups& operator=(const GamePopups&) = delete;

  void build_popups();  // the pre-built hidden popups, children of the layer
  // The board's touch and back-key listeners on the layer, then the layer's rush and locked-booster listeners.
  void build_input_listeners();

  // Each popup is a class of its own (screens/popups/); this part opens, fills and closes them.
  void view_pause_popup();
  void view_exit_popup();  // the exit question takes the pause's place
  void close_popup();
  // The booster purchase popup for booster index 0..4 (the booster bar calls it when a stock is 0).
  void view_item_purchase(int item);
  void view_itembuy_popup(int8_t type);  // 19..23 boosters, 24 moves
  void itembuy_proc(int tag);            // the buy button of the purchase popup
  void view_nogold_popup();
  void hide_nogold_popup();
  void hide_itembuy_popup();
  void hide_under_notice();  // the pause, exit, purchase, not-enough-gold and shop popups give way to a notice
  void hide_result();
  bool result_shown() const { return result_popup_ && result_popup_->is_visible(); }  // the result popup is on screen
  void view_shop_popup();
  void view_shop_popup_gold();
  void close_shop_popup();
  void view_review_popup(int8_t id);
  void close_review_popup(bool accepted);
  void cb_spin_closed();  // the spin popup closed: the result follows
  void on_back_key();
  // The popup now open (the result included), null when none is.
  engine::Node* open_popup() const;
  // The pause popup shows the sound button that matches the setting `on`.
  void set_pause_sound(bool on);
  // A press of the result's next-stage button: true when a full-screen advert is due (every second press).
  bool next_press_due();
  void reset_continue_discount() { continue_discount_ = 1; }  // a new stage: its first move purchase is cheap
  void forget_clear_record() { clear_recorded_ = -1; }        // the next play's clear is its own

  // Result.
  void result_after_clear_animation();  // the clear animation ended: the result popup takes over
  void cb_resultTimer(float dt);
  void view_result();
  void view_stage_result();
  void view_challenge_result();
  void view_versus_result();
  void save_stage_clear();    // the clear recorded with its final stars, and the next stage selected
  void record_stage_clear();  // the treasure stars and the progress of this play's clear, saved at once
  void cb_result_star_done(int star);

  // The lucky spin (screens/game_spin.cpp): opened instead of the result on the chest's stage; its wheel and
  // lights step every frame while it is open; its buttons GO, skip, GET and close.
  void view_spin_popup(int8_t id);
  void spin_proc(float dt);
  void spin_press(int tag);
  void build_lucky_spin(engine::Vec2 centre);
  void cb_spin_revealed(uint8_t prize);  // the count of a booster prize is redrawn

  // Input: what the screen takes now, from the turn state, the open popup, the tutorial and the boosters
  // (screens/input_rule.cpp); every change of those asks `refresh_input`, which sets the listeners and the HUD.
  InputFacts input_facts() const;
  PlayInput input_rule() const;
  void refresh_input();
  // A tutorial step given over to automatic play takes taps and keys again at once.
  void enable_input_listeners();
  // The scene is being left: the dispatcher let go of the listeners.
  void forget_input_listeners();

  ResultPopup* result_popup() const { return result_popup_; }
  PausePopup* pause_popup() const { return pause_popup_; }
  ExitPopup* exit_popup() const { return exit_popup_; }
  ItemBuyPopup* itembuy_popup() const { return itembuy_popup_; }
  NoGoldPopup* nogold_popup() const { return nogold_popup_; }
  ShopPopup* shop_popup() const { return shop_popup_; }
  ReviewPopup* review_popup() const { return review_popup_; }
  const LuckySpin* spin() const { return spin_.get(); }
  uint8_t continue_discount() const { return continue_discount_; }
  uint8_t stars_shown() const { return stars_shown_; }
  int8_t itembuy_type() const { return itembuy_type_; }
  int8_t clear_recorded() const { return clear_recorded_; }
  engine::EventListenerTouchOneByOne* touch_listener() const { return touch_listener_; }
  engine::EventListenerKeyboard* key_listener() const { return key_listener_; }

 private:
  GameLayer& layer_;
  ResultPopup* result_popup_ = nullptr;
  PausePopup* pause_popup_ = nullptr;
  ExitPopup* exit_popup_ = nullptr;
  ItemBuyPopup* itembuy_popup_ = nullptr;  // booster and move purchases
  NoGoldPopup* nogold_popup_ = nullptr;
  ShopPopup* shop_popup_ = nullptr;      // full screen
  ReviewPopup* review_popup_ = nullptr;  // made when it opens
  uint8_t continue_discount_ = 1;        // the next move purchase of this stage is the cheap one
  uint8_t next_press_count_ = 0;         // next-stage presses since the last full-screen advert
  uint8_t stars_shown_ = 0;              // stars landed on the result so far
  int8_t clear_recorded_ = -1;           // the stars this play's clear is saved with; -1 not saved
  int8_t itembuy_type_ = 0;              // what the purchase popup offers: 19..23 a booster, 24 moves
  std::unique_ptr<LuckySpin> spin_;
  engine::EventListenerTouchOneByOne* touch_listener_ = nullptr;
  engine::EventListenerKeyboard* key_listener_ = nullptr;
};
