/*
 * Shows one purchase at a time: init_itembuy builds the parts that stay, and fill replaces those
 * that depend on the type and price. The replaced pictures are found by their tags, the buttons by
 * emptying menu_, and the description through text_label_. fill neither makes the popup visible
 * nor refreshes the gold; show and show_gold do that.
 */
#include "screens/popups/itembuy_popup.h"

#include <string>

#include "engine/label.h"
#include "hud/digits.h"
#include "state/codes.h"
#include "state/number_format.h"
#include "state/text_boxes.h"

namespace {

// Title 101, item 102, plus 103 and price figures 104 to 106 lie inside the range 101 to 107 that
// fill clears; a new tagged part must stay inside it too.
constexpr int kTitleTag = game_tag::first_purchase_content, kItemTag = kTitleTag + 1, kPlusTag = kTitleTag + 2;
constexpr int kFirstPriceTag = kTitleTag + 3;
constexpr int kFirstBoosterText = 16;  // entry of the hammer's description in the tutorial table

const char* const kBoosterPictures[5] = {"item_ingame_hammer.webp", "item_ingame_missile_blue.webp",
                                         "item_ingame_missile_red.webp", "item_ingame_syringe.webp",
                                         "item_ingame_magicwand.webp"};

}  // namespace

ItemBuyPopup* ItemBuyPopup::create(engine::Vec2 centre, Press press) {
  auto* popup = new ItemBuyPopup();
  return engine::finish_create(popup, popup->init_itembuy(centre, std::move(press)));
}

bool ItemBuyPopup::init_itembuy(engine::Vec2 centre, Press press) {
  if (!init_popup({600, 780}, centre, std::move(press))) return false;
  add_panel("popup_bg.webp", {600, 780}, {300, 390});
  add_picture("popuptitle.webp", {300, 680}, 1);
  add_picture("popup_in.webp", {300, 455}, 1);
  add_picture("coin_bg.webp", {300, kPurchaseGoldPlateY}, 1);
  add_picture("coin.webp", {210, kPurchaseGoldPlateY}, 2);
  // At z 7 the sign, like the price figures, lies above the buy button, whose menu is at z 5.
  add_picture("num_buyx.webp", {305, kPurchaseBuyButtonY}, 7);
  gold_label_ = add_text("0", 34, {320, kPurchaseGoldPlateY});
  if (gold_label_) gold_label_->set_text_color({255, 255, 255, 255});
  return true;
}

// type must be 19 to 24: everything except 24 indexes kBoosterPictures with type - 19, so 21 picks
// picture 2 and description 16 + 2 = 18.
void ItemBuyPopup::fill(int type, int price, bool cheap_moves) {
  type_ = type;
  for (int tag = game_tag::first_purchase_content; tag <= game_tag::last_purchase_content; ++tag)
    while (get_child_by_tag(tag)) remove_child_by_tag(tag);
  menu_->remove_all_children();
  const bool moves = type == game_tag::buy_moves;
  if (auto* title = add_picture(moves ? "continue_text.webp" : "title_item.webp", {300, 680}, 2))
    title->set_tag(kTitleTag);
  const char* item =
      moves ? (cheap_moves ? "moves.webp" : "moves02.webp") : kBoosterPictures[type - game_tag::first_booster_buy];
  if (auto* picture = add_picture(item, {300, 460}, 2)) {
    picture->set_tag(kItemTag);
    if (!moves) picture->set_scale(2);
  }
  if (!moves) {
    if (auto* plus = add_picture("plus_3.webp", {300, 360}, 3)) {
      plus->set_tag(kPlusTag);
      plus->set_scale(0.8f);
    }
  }
  add_button("close.webp", game_tag::close, {595, 740});
  // The button carries the purchase type as its tag, so the pressed item itself tells what is
  // being bought.
  add_button("btn_buy.webp", type, {300, kPurchaseBuyButtonY});
  const std::vector<int> digits = decimal_digits(price);
  const std::vector<float> xs = digit_row_xs(digits, 38, 340, DigitAlign::first);
  for (size_t i = 0; i < digits.size() && i < 3; ++i) {
    if (auto* d = add_digit_sprite(this, "num_buy%d.webp", digits[i], {xs[i], kPurchaseBuyButtonY}, 7))
      d->set_tag(kFirstPriceTag + static_cast<int>(i));
  }
  // The label has no tag, so it is removed through its pointer, which is then replaced or set to
  // null.
  if (text_label_) text_label_->remove_from_parent();
  text_label_ = moves ? nullptr
                      : add_table_text(TextTable::tutorial, kFirstBoosterText + type - game_tag::first_booster_buy,
                                       {300, kPurchaseTextY});
  show_text(!moves);
}

void ItemBuyPopup::show_gold(int32_t gold) {
  if (gold_label_) gold_label_->set_string(grouped_number(gold > 99999 ? 99999 : gold));
}

void ItemBuyPopup::show_text(bool visible) {
  if (text_label_) text_label_->set_visible(visible);
}
