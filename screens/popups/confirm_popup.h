// A question with "no" and "yes": the exit confirmation and the
// not-enough-gold popup differ only in their sentence.
#pragma once

#include <string>

#include "screens/popups/game_popup.h"

class ConfirmPopup : public GamePopup {
 protected:
  bool init_confirm(engine::Vec2 centre, int question, Press press);  // an entry of the dialog texts
};
