// The sign-in offer (popup 27), made when it is shown and removed when closed.
#pragma once

#include "menu/popups/popup_parts.h"

class SignInPopup : public MenuPopup {
 public:
  SignInPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button);
  ~SignInPopup() override;
};
