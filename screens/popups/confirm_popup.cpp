#include "screens/popups/confirm_popup.h"

#include "screens/popups/popup_codes.h"

bool ConfirmPopup::init_confirm(engine::Vec2 centre, const std::string& question, Press press) {
  if (!init_popup({520, 420}, centre, std::move(press))) return false;
  add_panel("popup_bg.webp", {520, 420}, {260, 210});
  add_picture("popup_in_bg.webp", {260, 262}, 1);
  add_text(question, 32, {260, 262}, {420, 180});
  add_button("btn_no.webp", game_tag::close, {140, 78});
  add_button("btn_yes.webp", game_tag::yes, {380, 78});
  return true;
}
