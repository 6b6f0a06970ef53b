#include "menu/popups/challenge_popup.h"

#include <algorithm>

#include "board/codes.h"
#include "screens/digits.h"
#include "state/globals.h"

namespace {
constexpr float kBestScoreY = 268;
}

ChallengePopup::ChallengePopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 500}, centre, zorder::popup_decoration);
  add_picture("arcade_challenge_text.webp", {300, 438});
  add_picture("arcade_bestscore_bg.webp", {300, kBestScoreY}, 0);
  add_button("arcade_btn_start.webp", menu_tag::yes, {300, 100});
  add_button("close.webp", menu_tag::close, {596, 500});
}

void ChallengePopup::view_best_score() {
  remove_digit_sprites(digits_, 8);
  const DigitRow row = digit_row(std::clamp<int32_t>(ex_nArcdScore, 5000, 99999999), 32);
  add_grouped_digits(node_, digits_, 8, "num_playtime%d.webp", row, 32, {300.0f - row.span / 2, kBestScoreY}, 2);
}
