// The exit question (popup 2): no, more games, yes.
#pragma once

#include "menu/popups/popup_parts.h"

class MenuExitPopup : public MenuPopup {
 public:
  MenuExitPopup(engine::Node* parent, engine::Vec2 at, engine::MenuItem::Callback on_button);
};
