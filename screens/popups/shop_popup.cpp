/*
 * Builds the shop page once, with six product buttons and a close button, while show_gold redraws
 * the gold figures each time it is called.
 */
#include "screens/popups/shop_popup.h"

#include <cstdio>

#include "hud/digits.h"
#include "state/codes.h"

namespace {

constexpr int kFirstGoldTag = game_tag::first_shop_gold_digit, kGoldDigits = 5;
constexpr float kProductPitch = 160;

}  // namespace

ShopPopup* ShopPopup::create(engine::Size size, engine::Vec2 centre, Press press) {
  auto* popup = new ShopPopup();
  return engine::finish_create(popup, popup->init_shop(size, centre, std::move(press)));
}

bool ShopPopup::init_shop(engine::Size size, engine::Vec2 centre, Press press) {
  if (!init_popup(size, centre, std::move(press))) return false;
  add_picture("shop_img_bg.webp", {360, 640}, 0);
  add_picture("shop.webp", {360, 1050}, 1);
  add_picture("shop_gold.webp", {590, 1143}, 1);
  add_picture("coin_character.webp", {100, 1140}, 2);
  char name[32];
  for (int i = 0; i < 6; ++i) {
    std::snprintf(name, sizeof name, "shop_btn_ruby%d.webp", i);
    // The products run down the page from y 900 to 100, with tags 25 to 30 in the same order.
    add_button(name, game_tag::first_product + i, {360, 900 - kProductPitch * i});
  }
  add_button("close.webp", game_tag::close, {660, 1228});
  return true;
}

void ShopPopup::show_gold(int32_t gold) {
  // The old figures go first, as a shorter number would otherwise leave some of them behind.
  for (int tag = kFirstGoldTag; tag < kFirstGoldTag + kGoldDigits; ++tag)
    while (get_child_by_tag(tag)) remove_child_by_tag(tag);
  const DigitRow row = digit_row(gold > 99999 ? 99999 : gold, 19);
  engine::Sprite* digits[kGoldDigits] = {};
  // The start is 656 less the row's span, so the right end stays put and longer amounts grow to
  // the left.
  const int n =
      add_grouped_digits(this, digits, kGoldDigits, "num_coin%d.webp", row, 19, {675 - 19 - row.span, 1143}, 3);
  for (int i = 0; i < n; ++i)
    if (digits[i]) digits[i]->set_tag(kFirstGoldTag + i);
}
