// The shop (popup 1): six gold packs to buy from the host, the gold owned.
#pragma once

#include "menu/popups/popup_parts.h"

class MenuShopPopup : public MenuPopup {
 public:
  static constexpr int kProducts = 6;
  MenuShopPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button);
  // view_shop_popup_gold: the gold in "num_coin%d.webp" digits, right-aligned.
  void view_gold();

 private:
  engine::Sprite* gold_digits_[5] = {};
};
