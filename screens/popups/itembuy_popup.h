// The purchase popup: a booster (types 19..23) during play, or extra moves
// (type 24) once the moves ran out. Its fixed parts are built once; the
// title, the item, the price and the buttons are laid out for each opening.
#pragma once

#include <cstdint>

#include "screens/popups/game_popup.h"

class ItemBuyPopup : public GamePopup {
 public:
  static ItemBuyPopup* create(engine::Vec2 centre, Press press);

  // Fills the popup for type 19..24 with its price; `cheap_moves` picks the
  // picture of the cheap move offer. The description text is shown for
  // boosters only.
  void fill(int type, int price, bool cheap_moves);
  void show_gold(int32_t gold);
  void show_text(bool visible);
  int type() const { return type_; }

 private:
  bool init_itembuy(engine::Vec2 centre, Press press);
  engine::Label* gold_label_ = nullptr;
  engine::Label* text_label_ = nullptr;
  int type_ = 0;
};
