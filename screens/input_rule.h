// What the game screen takes at a moment: board touches, the back key and
// the HUD's buttons, decided in one place from the state of the play. Every
// path that changes that state asks the rule again instead of switching a
// listener itself, so no order of inputs leaves the screen taking what it
// must not (a pause over the end of a stage) or refusing all input for good.
#pragma once

#include <cstdint>

struct InputFacts {
  uint8_t game_state = 0;           // turn::
  int8_t popup = 0;                 // ex_cPopup, popup_id:: (0 none)
  bool out_of_moves = false;        // stage mode: the last move is spent and the frame step decides
  bool leaving = false;             // the scene is being left
  bool tutorial = false;            // a tutorial runs
  bool tutorial_box = false;        // its box is shown
  bool tutorial_free_move = false;  // stage 1's free move: the HUD is the player's
  bool tutorial_wait = false;       // the tutorial's next hint is on its way
  bool intro_wait = false;          // stage 1's introduction cannot be dismissed yet
  bool booster_armed = false;       // the next tap applies a booster
  bool booster_acting = false;      // a booster is at work (hammer, missile, syringe, wand)
  bool shuffling = false;           // from the fade-out to the end of the fade-in
  bool combination = false;         // a marble combination's lightning or its firing runs
  bool auto_tapping = false;        // the automatic player's tap is pending
  bool versus_waiting = false;      // the versus mode waits for its next match
};

struct PlayInput {
  bool touch = false;
  bool keys = false;
  bool hud = false;
  bool operator==(const PlayInput&) const = default;
};

PlayInput decide_input(const InputFacts& facts);
// The back key (or a return from the background) may open the pause popup.
bool pause_allowed(const InputFacts& facts);
