/*
 * Builds the challenge start's fixed pictures and buttons once, in the constructor, and leaves the
 * score area empty. view_best_score fills that area from ex_nArcdScore and can be called again
 * whenever the score changes.
 */
#include "menu/popups/challenge_popup.h"

#include <algorithm>

#include "hud/digits.h"
#include "state/codes.h"
#include "state/finish_texts.h"
#include "state/globals.h"
#include "state/text_fonts.h"

namespace {
constexpr float kBestScoreY = 268;
constexpr float kBestLabelY = 336;  // just above the score's panel
constexpr float kLabelSize = 24;
constexpr engine::Color4B kLabelColour{104, 62, 150, 255};  // the purple of the popup's frame
}  // namespace

ChallengePopup::ChallengePopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 500}, centre, zorder::popup_decoration);
  add_picture("arcade_challenge_text.webp", {300, 438});
  add_picture("arcade_bestscore_bg.webp", {300, kBestScoreY}, 0);
  add_button("arcade_btn_start.webp", menu_tag::yes, {300, 100});
  add_button("close.webp", menu_tag::close, {596, 500});
}

void ChallengePopup::view_best_score() {
  // The old digits and label go first, so a repeated call does not draw over them.
  remove_digit_sprites(digits_, 8);
  if (label_) label_->remove_from_parent();
  label_ = nullptr;
  const bool played = ex_nArcdScore > 0;
  label_ = create_text_label(finish_text(played ? kFinishBestScore : kFinishNoBestScore), kLabelSize, {},
                             engine::TextAlign::center);
  if (label_) {
    label_->set_text_color(kLabelColour);
    // Without a score the line takes the digits' place, at 268 instead of 336.
    label_->set_position(300, played ? kBestLabelY : kBestScoreY);
    node_->add_child(label_, 2);
  }
  if (!played) return;
  // The upper limit keeps the number to the 8 digits the array holds; a score of 1200 shows as
  // 5000.
  const DigitRow row = digit_row(std::clamp<int32_t>(ex_nArcdScore, 5000, 99999999), 32);
  add_grouped_digits(node_, digits_, 8, "num_playtime%d.webp", row, 32, {300.0f - row.span / 2, kBestScoreY}, 2);
}
