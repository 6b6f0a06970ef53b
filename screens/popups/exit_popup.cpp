#include "screens/popups/exit_popup.h"

namespace {
constexpr int kExitQuestion = 1;  // "Do you want to forfeit the game?"
}  // namespace

ExitPopup* ExitPopup::create(engine::Vec2 centre, Press press) {
  auto* popup = new ExitPopup();
  return engine::finish_create(popup, popup->init_confirm(centre, kExitQuestion, std::move(press)));
}
