// What the menu's popups are made of: a panel or picture holding the
// contents, a menu of tagged buttons, and the price labels of the products.
#pragma once

#include <cstdint>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"

// A popup of the menu: one node (hidden until shown) and the menu of its
// buttons. The node belongs to the layer's node tree.
class MenuPopup {
 public:
  virtual ~MenuPopup() = default;
  engine::Node* node() const { return node_; }
  engine::Menu* menu() const { return menu_; }
  void show(bool visible);
  bool is_shown() const;
  // A picture on the popup at `at` (popup coordinates); null when the frame is missing.
  engine::Sprite* add_picture(const char* frame, engine::Vec2 at, int z = 1);
  // A button whose pressed image is greyed, carrying `tag`.
  engine::MenuItemSprite* add_button(const char* frame, int tag, engine::Vec2 at);
  // The layer is going away with its node tree: the popup no longer touches its node.
  void forget_node() {
    node_ = nullptr;
    menu_ = nullptr;
  }

 protected:
  // The popup's node: a nine-slice "popup_bg.webp" of `size`, or (size empty)
  // the picture `frame`; centred on `at` in parent, at depth z.
  void make_node(engine::Node* parent, const char* frame, engine::Size size, engine::Vec2 at, int z);
  engine::MenuItem::Callback on_button_;
  engine::Node* node_ = nullptr;
  engine::Menu* menu_ = nullptr;
};

// The price text of product 0..7: the host's price when prices are known
// (slot 0 not empty), else "BUY".
std::string price_text(int product);
// The label showing it: the host's price in the system font, white; "BUY" in
// the bundled font.
engine::Label* make_price_label(int product, float size, float max_width = 0);
