// The common shape of the game screen's popups: a node of the popup's size
// centred where it shows, its pictures placed from its lower-left corner, and
// one menu whose items report to the layer's button handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "state/text_tables.h"

class GamePopup : public engine::Node {
 public:
  using Press = std::function<void(engine::Ref*)>;

  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool shown() const { return is_visible(); }
  engine::Menu* menu() const { return menu_; }

 protected:
  // A hidden popup of `size` centred on `centre`, with an empty menu.
  bool init_popup(engine::Size size, engine::Vec2 centre, Press press);
  engine::Scale9Sprite* add_panel(const char* frame_name, engine::Size size, engine::Vec2 at, int z = 0);
  engine::Sprite* add_picture(const char* frame_name, engine::Vec2 at, int z = 1);
  // A button whose pressed image is the same picture tinted grey.
  engine::MenuItemSprite* add_button(const char* frame_name, int tag, engine::Vec2 at);
  // A line of text in the system font, centred on `at`.
  engine::Label* add_text(const std::string& text, float size, engine::Vec2 at, engine::Size box = {});
  // A text of the tables in the player's language, laid out for its box and centred on `at`.
  engine::Label* add_table_text(TextTable table, int entry, engine::Vec2 at);

  Press press_;
  engine::Menu* menu_ = nullptr;
};

// The tags of the visible menu items under `root` (every parent up to it
// visible), ascending.
std::vector<int> visible_button_tags(const engine::Node& root);
// Whether the first menu under `root` takes presses; false without one.
bool popup_menu_enabled(const engine::Node& root);
