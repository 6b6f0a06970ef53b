// A sentence with an OK button over the board (the versus mode's notices);
// the review request adds a close button to it. Made when it opens and
// removed when it closes.
#pragma once

#include <string>

#include "screens/popups/game_popup.h"

class MessagePopup : public GamePopup {
 public:
  static MessagePopup* create(engine::Vec2 centre, const std::string& text, Press press);

 protected:
  bool init_message(engine::Vec2 centre, const std::string& text, Press press);
};
