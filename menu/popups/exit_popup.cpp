/*
 * Builds the exit question in its constructor: a text and three tagged buttons, with the answer
 * left to the callback the owner passes in.
 */
#include "menu/popups/exit_popup.h"

#include "state/codes.h"
#include "state/text_boxes.h"

MenuExitPopup::MenuExitPopup(engine::Node* parent, engine::Vec2 at, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 380}, at, zorder::popup);
  // Without a label the buttons are still built.
  if (engine::Label* text = create_box_label(TextTable::desc, 2)) {
    text->set_text_color({60, 30, 90, 255});
    text->set_position(300, 260);
    node_->add_child(text, 1);
  }
  add_button("btn_no.webp", menu_tag::close, {110, 84});
  add_button("btn_moregame.webp", menu_tag::more_games, {300, 84});
  add_button("btn_yes.webp", menu_tag::yes, {490, 84});
}
