/*
 * Lays out a 600 by 420 question popup whose "no" is tagged game_tag::close and whose "yes" is
 * tagged game_tag::yes; nothing is added when init_popup fails.
 */
#include "screens/popups/confirm_popup.h"

#include "state/codes.h"

bool ConfirmPopup::init_confirm(engine::Vec2 centre, int question, Press press) {
  if (!init_popup({600, 420}, centre, std::move(press))) return false;
  add_panel("popup_bg.webp", {600, 420}, {300, 210});
  add_picture("popup_in_bg.webp", {300, 262}, 1);
  add_table_text(TextTable::desc, question, {300, 262});
  add_button("btn_no.webp", game_tag::close, {170, 78});
  add_button("btn_yes.webp", game_tag::yes, {430, 78});
  return true;
}
