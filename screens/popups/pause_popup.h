// The pause popup: continue, retry (not in the versus mode), exit and the
// sound switch, whose picture follows the sound setting.
#pragma once

#include "screens/popups/game_popup.h"

class PausePopup : public GamePopup {
 public:
  static PausePopup* create(engine::Vec2 centre, bool versus, Press press);
  // Shows the sound-on or the sound-off button.
  void show_sound(bool on);

 private:
  bool init_pause(engine::Vec2 centre, bool versus, Press press);
  engine::MenuItemSprite* sound_on_ = nullptr;
  engine::MenuItemSprite* sound_off_ = nullptr;
};
