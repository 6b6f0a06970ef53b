/*
 * Makes a confirm popup whose question is fixed, leaving the layout and the buttons to
 * init_confirm.
 */
#include "screens/popups/nogold_popup.h"

namespace {
constexpr int kNoGoldQuestion = 4;  // "Not enough gold. ..."
}  // namespace

NoGoldPopup* NoGoldPopup::create(engine::Vec2 centre, Press press) {
  auto* popup = new NoGoldPopup();
  return engine::finish_create(popup, popup->init_confirm(centre, kNoGoldQuestion, std::move(press)));
}
