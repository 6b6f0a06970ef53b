/*
 * Builds the shared base of a popup node and lets a caller inspect a node tree for its buttons.
 * init_popup must succeed first, as it stores press_ and creates menu_, which add_button needs.
 * Pictures and texts become children of the popup, buttons children of menu_, which at z 5 lies
 * above their default levels. The add functions can return null when a picture or label cannot be
 * made, so callers test the result before using it.
 */
#include "screens/popups/game_popup.h"

#include <algorithm>

#include "engine/label.h"
#include "hud/hud_layout.h"
#include "state/text_boxes.h"

namespace {
constexpr engine::Color4B kTextColour{70, 40, 110, 255};
}  // namespace

bool GamePopup::init_popup(engine::Size size, engine::Vec2 centre, Press press) {
  if (!Node::init()) return false;
  press_ = std::move(press);
  set_content_size(size);
  set_anchor_point({0.5f, 0.5f});
  set_position(centre);
  // Opacity set on the popup carries over to its children, so the whole popup can fade as one.
  set_cascade_opacity_enabled(true);
  set_visible(false);
  menu_ = engine::Menu::create();
  add_child(menu_, 5);
  return true;
}

engine::Scale9Sprite* GamePopup::add_panel(const char* frame_name, engine::Size size, engine::Vec2 at, int z) {
  auto* panel = engine::Scale9Sprite::create_with_sprite_frame_name(frame_name);
  if (!panel) return nullptr;
  panel->set_preferred_size(size);
  panel->set_position(at);
  add_child(panel, z);
  return panel;
}

engine::Sprite* GamePopup::add_picture(const char* frame_name, engine::Vec2 at, int z) {
  return add_hud_sprite(this, frame_name, at, z);
}

engine::MenuItemSprite* GamePopup::add_button(const char* frame_name, int tag, engine::Vec2 at) {
  auto* button = make_hud_button(frame_name, {}, tag, press_);
  if (!button) return nullptr;
  button->set_position(at);
  menu_->add_child(button);
  return button;
}

engine::Label* GamePopup::add_text(const std::string& text, float size, engine::Vec2 at, engine::Size box) {
  auto* label = engine::Label::create_with_system_font(text, "Arial", size, box);
  if (!label) return nullptr;
  label->set_alignment(engine::TextAlign::center);
  label->set_vertical_alignment(engine::VerticalAlign::center);
  label->set_text_color(kTextColour);
  label->set_position(at);
  add_child(label, 2);
  return label;
}

engine::Label* GamePopup::add_table_text(TextTable table, int entry, engine::Vec2 at) {
  engine::Label* label = create_box_label(table, entry);
  if (!label) return nullptr;
  label->set_text_color(kTextColour);
  label->set_position(at);
  add_child(label, 2);
  return label;
}

namespace {

// Walks depth first and skips a hidden node with its whole subtree. The starting node's own
// visibility is not tested, so a hidden popup passed as the root still lists its buttons.
void collect_tags(const engine::Node& node, std::vector<int>& tags) {
  for (const engine::Node* child : node.children()) {
    if (!child->is_visible()) continue;
    if (dynamic_cast<const engine::MenuItem*>(child)) tags.push_back(child->tag());
    collect_tags(*child, tags);
  }
}

// Tests each child before its subtree, and that subtree before the next sibling; visibility plays
// no part.
const engine::Menu* first_menu(const engine::Node& node) {
  for (const engine::Node* child : node.children()) {
    if (auto* menu = dynamic_cast<const engine::Menu*>(child)) return menu;
    if (auto* inner = first_menu(*child)) return inner;
  }
  return nullptr;
}

}  // namespace

std::vector<int> visible_button_tags(const engine::Node& root) {
  std::vector<int> tags;
  collect_tags(root, tags);
  std::sort(tags.begin(), tags.end());
  return tags;
}

bool popup_menu_enabled(const engine::Node& root) {
  const engine::Menu* menu = first_menu(root);
  return menu && menu->is_enabled();
}
