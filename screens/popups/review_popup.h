// The request to review the game: OK opens the store page, close declines.
#pragma once

#include "screens/popups/message_popup.h"

class ReviewPopup : public MessagePopup {
 public:
  static ReviewPopup* create(engine::Vec2 centre, Press press);
};
