/*
 * Builds the offer on a panel that make_node() leaves hidden, then shows it itself, so the caller
 * has only to create and delete the object.
 */
#include "menu/popups/signin_popup.h"

#include "state/codes.h"
#include "state/text_boxes.h"

SignInPopup::SignInPopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button) {
  on_button_ = std::move(on_button);
  make_node(parent, nullptr, {600, 540}, {centre.x, centre.y - 40}, zorder::popup);
  if (engine::Label* text = create_box_label(TextTable::desc, 3)) {
    text->set_text_color({60, 30, 90, 255});
    text->set_position(300, 350);
    node_->add_child(text, 1);
  }
  add_button("btn_ok.webp", menu_tag::yes, {300, 90});
  add_button("close.webp", menu_tag::close, {594, 536});
  show(true);
}

SignInPopup::~SignInPopup() {
  // Null after forget_node(): the node is then left to the layer's tree.
  if (node_) node_->remove_from_parent();
}
