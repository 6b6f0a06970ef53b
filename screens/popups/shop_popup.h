// The shop: six gold packs bought from the host, and the player's gold.
#pragma once

#include <cstdint>

#include "screens/popups/game_popup.h"

class ShopPopup : public GamePopup {
 public:
  // A full-screen shop of `size` centred on `centre`.
  static ShopPopup* create(engine::Size size, engine::Vec2 centre, Press press);
  // Rewrites the gold (at most 99999) as digit pictures tagged 210 + i.
  void show_gold(int32_t gold);

 private:
  bool init_shop(engine::Size size, engine::Vec2 centre, Press press);
};
