// The turn of the game screen: it owns the turn state (`game_state`), its timer and the end-of-stage bonus's
// zones, steps them once a frame and cuts the bonus short on a tap; it reads and changes the board through the
// layer, and fires the bonus's blasts, changes the score and the moves and opens the result and its popups through
// the layer's board events.
#pragma once

#include <cstdint>

#include "state/codes.h"

class GameLayer;

class Turn {
 public:
  explicit Turn(GameLayer& layer);

  // The per-frame step of a stage (the loss, the clear, the bonus, the result) and of a challenge (its end).
  void stage_turn_step(float dt);
  void challenge_turn_step(float dt);
  void bonus_convert_step();  // state 4
  void bonus_fire_step();     // state 5
  void bonus_fire_everything();
  void result_decision(float delay);
  void show_clear_animation();

  // The end-of-stage bonus cut short by a tap or Enter.
  bool bonus_playing() const;       // stage mode, goal reached, the bonus runs with no popup open
  bool bonus_rush_goes_on() const;  // the rush runs on until the result or a popup shows
  bool rush_bonus();                // plays the rest of the bonus at once; false when none plays
  void build_rush_listeners();

  // What happens to the turn from outside its step, each named for the state it enters (turn::).
  void enter_play() { game_state_ = turn::play; }
  void enter_goal_reached() { game_state_ = turn::goal_reached; }
  void enter_fire_specials() { game_state_ = turn::fire_specials; }
  void enter_result() { game_state_ = turn::result; }
  void enter_over() { game_state_ = turn::over; }
  void enter_review() { game_state_ = turn::review; }
  void enter_lucky_spin() { game_state_ = turn::lucky_spin; }
  void restart_timer() { state_timer_ = 0; }  // the next wait of the step counts from now
  // The order in which the bonus visits the nine 3x3 zones, drawn once per board.
  void draw_bonus_zone_order();

  uint8_t game_state() const { return game_state_; }
  float state_timer() const { return state_timer_; }
  const int8_t* bonus_zone_order() const { return bonus_zone_order_; }  // nine zone numbers

 private:
  GameLayer& layer_;
  uint8_t game_state_ = turn::play;
  float state_timer_ = 0;
  int8_t bonus_zone_order_[9] = {};
  int8_t bonus_zone_ = 0;
};
