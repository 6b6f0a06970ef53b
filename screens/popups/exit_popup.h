// The exit confirmation of the pause popup: leaving a game in progress.
#pragma once

#include "screens/popups/confirm_popup.h"

class ExitPopup : public ConfirmPopup {
 public:
  static ExitPopup* create(engine::Vec2 centre, Press press);
};
