/*
 * Lays out a 600 by 540 popup with one sentence from the dialog texts and an OK button tagged
 * game_tag::yes, the same tag as a confirmation's "yes".
 */
#include "screens/popups/message_popup.h"

#include "state/codes.h"

MessagePopup* MessagePopup::create(engine::Vec2 centre, int text, Press press) {
  auto* popup = new MessagePopup();
  return engine::finish_create(popup, popup->init_message(centre, text, std::move(press)));
}

bool MessagePopup::init_message(engine::Vec2 centre, int text, Press press) {
  if (!init_popup({600, 540}, centre, std::move(press))) return false;
  add_panel("popup_bg.webp", {600, 540}, {300, 270});
  add_table_text(TextTable::desc, text, {300, 340});
  add_button("btn_ok.webp", game_tag::yes, {300, 90});
  return true;
}
