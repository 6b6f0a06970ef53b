// A purchase the gold does not cover; "yes" leads to the shop.
#pragma once

#include "screens/popups/confirm_popup.h"

class NoGoldPopup : public ConfirmPopup {
 public:
  static NoGoldPopup* create(engine::Vec2 centre, Press press);
};
