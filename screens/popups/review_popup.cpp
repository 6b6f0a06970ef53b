/*
 * Extends the message popup with a close button near its upper right corner, added only once
 * init_message has succeeded, because add_button needs menu_.
 */
#include "screens/popups/review_popup.h"

#include "state/codes.h"

namespace {
constexpr int kReviewText = 0;  // "Did you enjoy the game? ..."
}  // namespace

ReviewPopup* ReviewPopup::create(engine::Vec2 centre, Press press) {
  auto* popup = new ReviewPopup();
  const bool ok = popup->init_message(centre, kReviewText, std::move(press));
  if (ok) popup->add_button("close.webp", game_tag::close, {594, 536});
  return engine::finish_create(popup, ok);
}
