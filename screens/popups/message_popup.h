// A sentence with an OK button over the board (the versus mode's notices);
// the review request adds a close button to it. Made when it opens and
// removed when it closes.
#pragma once

#include "screens/popups/game_popup.h"

class MessagePopup : public GamePopup {
 public:
  // `text`: an entry of the dialog texts.
  static MessagePopup* create(engine::Vec2 centre, int text, Press press);

 protected:
  bool init_message(engine::Vec2 centre, int text, Press press);
};
