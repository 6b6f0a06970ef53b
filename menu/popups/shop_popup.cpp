/*
 * Builds the shop hidden, a button and a price label per product, with the callback stored first
 * because the buttons are made from it; the gold stays blank until view_gold() draws it from
 * ex_nGold.
 */
#include "menu/popups/shop_popup.h"

#include <algorithm>

#include "hud/digits.h"
#include "state/codes.h"
#include "state/globals.h"

namespace {
constexpr float kPriceWidth = 124;  // inside the price end of a product button, clear of its rim
}  // namespace

MenuShopPopup::MenuShopPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, "shop_img_bg.webp", {}, centre, zorder::popup);
  add_picture("shop.webp", {155, 1143});
  add_picture("shop_gold.webp", {590, 1143});
  for (int k = 0; k < kProducts; ++k) {
    // Rows go down from 900 in steps of 160, so the sixth (k = 5) sits at 100.
    const float y = 900 - 160.0f * k;
    const std::string frame = digit_frame_name("shop_btn_ruby%d.webp", k);
    add_button(frame.c_str(), menu_tag::first_product + k, {348.5f, y});
    if (engine::Label* price = make_price_label(k, 36, kPriceWidth)) {
      price->set_position(560.5f, y);
      // Depth 11 puts the price over the button menu, which make_node() adds at 10.
      node_->add_child(price, 11);
    }
  }
  add_button("close.webp", menu_tag::close, {650, 1215});
}

void MenuShopPopup::view_gold() {
  remove_digit_sprites(gold_digits_, 5);
  // The cap keeps the number to five digits, the size of gold_digits_.
  const DigitRow row = digit_row(std::min<int32_t>(ex_nGold, 99999), 19);
  add_grouped_digits(node_, gold_digits_, 5, "num_coin%d.webp", row, 19, {675.0f - 19 - row.span, 1143}, 2);
}
