// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it: a popup that does
// not exist lets the result follow.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

// ---- The lucky spin: until its wheel exists the result follows at once ----

void GameLayer::view_spin_popup(int8_t) {
  game_state = turn::result;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::spin_proc(float) {}
void GameLayer::spin_press(int) {}
bool GameLayer::spin_skip_shown() const { return false; }
void GameLayer::spin_result_start_proc() {}
