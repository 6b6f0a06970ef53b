/*
 * Builds the reward panel once, hidden, with the callback stored before its button is made from
 * it, and redraws only the number on each view_amount().
 */
#include "menu/popups/reward_popup.h"

#include <algorithm>

#include "hud/digits.h"
#include "state/codes.h"

namespace {
constexpr int kFirstDigitTag = menu_tag::first_reward_digit;
}

RewardPopup::RewardPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 540}, centre, zorder::popup_decoration);
  add_picture("in_bg.webp", {300, 280}, 0);
  add_picture("title_reward.webp", {300, 485});
  add_picture("coin.webp", {200, 280});
  add_picture("num_x.webp", {290, 280});
  add_button("btn_ok.webp", menu_tag::close, {300, 70});
}

void RewardPopup::view_amount(int32_t amount) {
  // The old digits go first, or a shorter amount would leave some behind: 1200 fills four tags, a
  // following 50 just two. The clamp to 99999 keeps a row within these five tags.
  for (int tag = kFirstDigitTag; tag < kFirstDigitTag + 5; ++tag) node_->remove_child_by_tag(tag);
  const std::vector<int> digits = decimal_digits(std::clamp<int32_t>(amount, 0, 99999));
  const std::vector<float> xs = digit_row_xs(digits, 32, 335, DigitAlign::first);
  for (size_t k = 0; k < digits.size(); ++k) {
    if (engine::Sprite* d = add_digit_sprite(node_, "num_move%d.webp", digits[k], {xs[k], 280}, 2))
      d->set_tag(kFirstDigitTag + static_cast<int>(k));
  }
}
