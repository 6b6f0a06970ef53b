#include "menu/popups/exit_popup.h"

#include "menu/menu_codes.h"
#include "state/globals.h"

ExitPopup::ExitPopup(engine::Node* parent, engine::Vec2 at, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 380}, at, menu_z::popup);
  if (auto* text = engine::Label::create_with_system_font(ex_cLangDesc[ex_cLanguage][2], "Arial", 32, {560, 0},
                                                          engine::TextAlign::center)) {
    text->set_text_color({60, 30, 90, 255});
    text->set_position(300, 260);
    node_->add_child(text, 1);
  }
  add_button("btn_no.webp", menu_tag::popup_close, {110, 84});
  add_button("btn_moregame.webp", menu_tag::more_games, {300, 84});
  add_button("btn_yes.webp", menu_tag::popup_yes, {490, 84});
}
