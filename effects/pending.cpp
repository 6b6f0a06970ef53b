// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

// ---- Tutorial: a goal or booster introduction ends at the first touch ----

bool GameLayer::tutorial_touch_begin_proc() { return tutorial_step >= 5; }

bool GameLayer::tutorial_touch_end_proc() {
  if (tutorial_step < 5) return false;
  tutorial_end_proc();
  return true;
}

void GameLayer::tutorial_tap_stands_proc() {}

bool GameLayer::tutorial_tap_allowed(const GridObjSprite* object) const {
  return object && object->local_z_order() > zorder::dim;
}

void GameLayer::tutorial_delay_proc(float) {}
void GameLayer::tutorial_end_proc() { tutorial_step = 0xFF; }

// ---- Versus mode ----

bool GameLayer::versus_frame_proc(float) { return true; }
void GameLayer::versus_new_match() {}
