#include "menu/popups/popup_parts.h"

#include <cstring>

#include "hud/hud_layout.h"
#include "state/globals.h"
#include "state/text_fonts.h"
#include "state/text_tables.h"

void MenuPopup::show(bool visible) {
  if (node_) node_->set_visible(visible);
}

bool MenuPopup::is_shown() const { return node_ && node_->is_visible(); }

engine::Sprite* MenuPopup::add_picture(const char* frame, engine::Vec2 at, int z) {
  return node_ ? add_hud_sprite(node_, frame, at, z) : nullptr;
}

engine::MenuItemSprite* MenuPopup::add_button(const char* frame, int tag, engine::Vec2 at) {
  if (!menu_) return nullptr;
  engine::MenuItemSprite* button = make_hud_button(frame, {}, tag, on_button_);
  if (!button) return nullptr;
  button->set_position(at);
  menu_->add_child(button);
  return button;
}

void MenuPopup::make_node(engine::Node* parent, const char* frame, engine::Size size, engine::Vec2 at, int z) {
  // With a width given, `frame` is not used and may be null.
  if (size.width > 0) {
    auto* panel = engine::Scale9Sprite::create_with_sprite_frame_name("popup_bg.webp");
    if (panel) panel->set_preferred_size(size);
    node_ = panel;
  } else {
    node_ = engine::Sprite::create_with_sprite_frame_name(frame);
  }
  if (!node_) {
    // Without its picture the popup still works: an empty holder of the size.
    node_ = engine::Node::create();
    node_->set_content_size(size);
    node_->set_anchor_point({0.5f, 0.5f});
  }
  node_->set_position(at);
  node_->set_visible(false);
  node_->set_cascade_opacity_enabled(true);
  parent->add_child(node_, z);
  menu_ = engine::Menu::create();
  // Depth 10 keeps the buttons above pictures added at the default depth 1.
  node_->add_child(menu_, 10);
}

std::string price_text(int product) {
  if (ex_szChargeMoney[0][0] == '\0' || product < 0 || product > 7) return caption_text(kCapBuy);
  return std::string(ex_szChargeMoney[product], strnlen(ex_szChargeMoney[product], sizeof ex_szChargeMoney[0]));
}

engine::Label* make_price_label(int product, float size, float max_width) {
  const std::string text = price_text(product);
  // The store's prices and the word in the player's language, in its font.
  engine::Label* label = create_text_label(text, size);
  if (!label) return nullptr;
  // White on the buttons' tan only reads with a dark edge.
  label->set_text_color({255, 255, 255, 255});
  label->enable_outline({92, 48, 12, 255}, 3);
  // A long price ("SANDBOX", a currency with its code) is drawn smaller, not past the button.
  const float width = label->content_size().width;
  if (max_width > 0 && width > max_width) label->set_scale(max_width / width);
  return label;
}
