// The reward of a rewarded advertisement (popup 5): the gold credited.
#pragma once

#include "menu/popups/popup_parts.h"

class RewardPopup : public MenuPopup {
 public:
  RewardPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button);
  // The amount, clamped to 0..99999, in "num_move%d.webp" digits (tags 123 + k).
  void view_amount(int32_t amount);
};
