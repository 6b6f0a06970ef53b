/*
 * Turns touches into button presses. A Menu owns one touch listener, whose callbacks run
 * touch_began(), touch_moved() and touch_ended() or cancel_touch(); these share tracking_ (a
 * finger is held) and selected_ (the item under it, perhaps none). item_at() picks the item, which
 * is told through selected() and unselected() and fires through activate() when the finger lifts
 * on it. Picture items override those calls to switch which of their child nodes is visible. The
 * listener is registered when the menu enters a running scene, and a touch in progress is dropped
 * when it leaves.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace engine {

// --- MenuItem ----------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
  auto* item = new MenuItem();
  return finish_create(item, item->init_with_callback(std::move(callback)));
}

bool MenuItem::init_with_callback(Callback callback) {
  if (!Node::init()) return false;
  set_anchor_point({0.5f, 0.5f});
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  // A disabled item or one without a callback ignores the call.
  if (!enabled_ || !callback_) return;
  // A copy, so a callback that replaces the item's callback (or removes the
  // item) does not destroy the function while it runs.
  RefPtr<MenuItem> keep(this);
  Callback callback = callback_;
  callback(this);
}

Rect MenuItem::rect() const { return bounding_box(); }

// --- MenuItemSprite ------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
  auto* item = new MenuItemSprite();
  return finish_create(item, item->init_with_images(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
  return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::init_with_images(Node* normal, Node* selected, Node* disabled, Callback callback) {
  // The base init comes first, since the setters below add children to this node.
  if (!init_with_callback(std::move(callback))) return false;
  set_normal_image(normal);
  set_selected_image(selected);
  set_disabled_image(disabled);
  return true;
}

// The slot is passed by reference, so one method serves all three pictures. The old picture leaves
// the tree with cleanup, and the new one is held as a child; the slot itself is a plain pointer.
void MenuItemSprite::replace_image(Node*& slot, Node* image) {
  if (slot == image) return;
  if (slot) remove_child(slot, true);
  slot = image;
  if (image) {
    // With anchor and position at zero, the picture's lower-left corner lies on the item's own, so
    // the picture covers the area that item_at() tests.
    image->set_anchor_point({0, 0});
    image->set_position(0, 0);
    add_child(image);
  }
  update_images();
}

void MenuItemSprite::set_normal_image(Node* image) {
  replace_image(normal_, image);
  // The size is read once, here: resizing the picture later does not change the touch area.
  // Without a normal picture the size is zero.
  set_content_size(normal_ ? normal_->content_size() : Size());
}

void MenuItemSprite::set_selected_image(Node* image) { replace_image(selected_image_, image); }

void MenuItemSprite::set_disabled_image(Node* image) { replace_image(disabled_, image); }

void MenuItemSprite::update_images() {
  // Disabled wins over selected: a disabled item shows its disabled picture or, lacking one, the
  // normal picture, even while it is marked selected.
  Node* shown = normal_;
  if (!is_enabled()) {
    if (disabled_) shown = disabled_;
  } else if (is_selected() && selected_image_) {
    shown = selected_image_;
  }
  for (Node* image : {normal_, selected_image_, disabled_}) {
    if (image) image->set_visible(image == shown);
  }
}

void MenuItemSprite::set_enabled(bool enabled) {
  // The base call stores the flag that update_images() reads, so it must come first; the same
  // holds for selected() and unselected().
  MenuItem::set_enabled(enabled);
  update_images();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  update_images();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  update_images();
}

// --- MenuItemImage ---------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal_file, const std::string& selected_file,
                                     Callback callback) {
  return create(normal_file, selected_file, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal_file, const std::string& selected_file,
                                     const std::string& disabled_file, Callback callback) {
  Sprite* normal = Sprite::create(normal_file);
  // The normal picture is the only required one, so its absence ends creation before an item is
  // allocated. A selected or disabled picture that fails to load is passed on as null and falls
  // back to the normal one.
  if (!normal) return nullptr;
  Sprite* selected = selected_file.empty() ? nullptr : Sprite::create(selected_file);
  Sprite* disabled = disabled_file.empty() ? nullptr : Sprite::create(disabled_file);
  auto* item = new MenuItemImage();
  return finish_create(item, item->init_with_images(normal, selected, disabled, std::move(callback)));
}

MenuItemImage* MenuItemImage::create_with_frames(const std::string& normal_frame, const std::string& selected_frame,
                                                 Callback callback) {
  Sprite* normal = Sprite::create_with_sprite_frame_name(normal_frame);
  if (!normal) return nullptr;
  Sprite* selected = selected_frame.empty() ? nullptr : Sprite::create_with_sprite_frame_name(selected_frame);
  auto* item = new MenuItemImage();
  return finish_create(item, item->init_with_images(normal, selected, nullptr, std::move(callback)));
}

// --- Menu ----------------------------------------------------------------------

Menu* Menu::create() { return create_with_items({}); }

Menu* Menu::create_with_items(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  return finish_create(menu, menu->init_with_items(items));
}

bool Menu::init_with_items(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  set_ignore_anchor_point_for_position(true);
  set_anchor_point({0, 0});
  set_position(0, 0);
  for (MenuItem* item : items) {
    if (item) add_child(item);
  }
  listener_ = EventListenerTouchOneByOne::create();
  // The menu keeps its own reference, released in the destructor, so the listener outlives its
  // removal from the dispatcher and can be registered again.
  listener_->retain();
  listener_->set_swallow_touches(true);
  // The callbacks hold a plain pointer to the menu, which is why the destructor takes the listener
  // out of the dispatcher.
  listener_->on_touch_began = [this](Touch* touch, Event*) { return touch_began(touch); };
  listener_->on_touch_moved = [this](Touch* touch, Event*) { touch_moved(touch); };
  listener_->on_touch_ended = [this](Touch* touch, Event*) { touch_ended(touch); };
  listener_->on_touch_cancelled = [this](Touch*, Event*) { cancel_touch(); };
  return true;
}

Menu::~Menu() {
  if (listener_) {
    if (listener_->is_registered()) Director::instance().event_dispatcher().remove_event_listener(listener_);
    listener_->release();
  }
}

void Menu::on_enter() {
  Layer::on_enter();
  // Inside a scroll view the touch is shared with the view, which cancels it
  // here once the finger drags.
  listener_->set_swallow_touches(enclosing_scroll_view() == nullptr);
  // Cleanup on removal drops the listener; a menu added again listens again.
  if (!listener_->is_registered()) {
    Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(listener_, this);
  }
}

void Menu::on_exit() {
  // Ends the press while the menu is still running, so the item does not stay in its pressed look
  // and a later end of that touch activates nothing.
  cancel_touch();
  Layer::on_exit();
}

void Menu::set_enabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) cancel_touch();
}

// Hiding any ancestor hides the menu too, so its own flag is not enough.
bool Menu::chain_visible() const {
  for (const Node* node = this; node; node = node->parent()) {
    if (!node->is_visible()) return false;
  }
  return true;
}

MenuItem* Menu::item_at(Vec2 world) const {
  const auto& items = children();
  // Children are in drawing order: the last one is in front.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    // Hidden and disabled items are passed over rather than blocking, so an enabled item behind
    // one can still be hit.
    if (!item || !item->is_visible() || !item->is_enabled()) continue;
    // Testing in the item's own space keeps the area exact when the item or a parent is rotated or
    // scaled; its bounding box would be too large.
    Vec2 local = item->convert_to_node_space(world);
    Size size = item->content_size();
    if (Rect(0, 0, size.width, size.height).contains(local)) return item;
  }
  return nullptr;
}

const ScrollView* Menu::enclosing_scroll_view() const {
  for (const Node* node = parent(); node; node = node->parent()) {
    if (auto* view = dynamic_cast<const ScrollView*>(node)) return view;
  }
  return nullptr;
}

bool Menu::touch_began(Touch* touch) {
  // While one finger is tracked a second is refused, so tracking_ and selected_ describe a single
  // touch.
  if (tracking_ || !enabled_ || !is_running() || !chain_visible()) return false;
  // Items scrolled out of a view are clipped away and cannot be pressed.
  const ScrollView* view = enclosing_scroll_view();
  if (view && !view->is_point_in_view(touch->location())) return false;
  MenuItem* item = item_at(touch->location());
  if (!item) return false;
  tracking_ = true;
  selected_ = item;
  item->selected();
  return true;
}

void Menu::touch_moved(Touch* touch) {
  if (!tracking_) return;
  MenuItem* item = item_at(touch->location());
  if (item == selected_) return;
  if (selected_) selected_->unselected();
  // This may become null when the finger leaves every item. Tracking goes on, so sliding back, or
  // onto another item, selects again.
  selected_ = item;
  if (selected_) selected_->selected();
}

void Menu::touch_ended(Touch* touch) {
  if (!tracking_) return;
  MenuItem* item = selected_;
  // The state is cleared before the callback runs. If the callback removes the menu, on_exit()
  // calls cancel_touch(), which then finds nothing to do.
  tracking_ = false;
  selected_ = nullptr;
  if (!item) return;
  item->unselected();
  // Only the item still under the finger fires (the finger may have left it
  // without a move event in between).
  if (item_at(touch->location()) != item) return;
  // The callback may remove this menu or replace the scene; both stay alive
  // until it returns.
  RefPtr<Menu> keep_menu(this);
  RefPtr<MenuItem> keep_item(item);
  item->activate();
}

void Menu::cancel_touch() {
  if (!tracking_) return;
  // Cleared first, so a repeated call or a later move or end of the same touch has no effect.
  tracking_ = false;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

void Menu::align_items_vertically(float padding) {
  // Scaled heights plus the gaps give the stack's height, which is centred on the origin with the
  // first child on top. Heights 40 and 40 with padding 5 total 85: y starts at 42.5 and the
  // centres land at 22.5 and -22.5. Hidden children take up room too.
  float total = 0;
  int count = 0;
  for (Node* child : children()) {
    total += child->content_size().height * child->scale_y();
    ++count;
  }
  if (count == 0) return;
  total += padding * static_cast<float>(count - 1);
  float y = total / 2;
  for (Node* child : children()) {
    float h = child->content_size().height * child->scale_y();
    // Placing the middle suits items with a centred anchor, which init_with_callback() sets.
    child->set_position(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::align_items_horizontally(float padding) {
  // The same from left to right: widths 30 and 50 with padding 10 total 90, so x starts at -45 and
  // the centres land at -30 and 20.
  float total = 0;
  int count = 0;
  for (Node* child : children()) {
    total += child->content_size().width * child->scale_x();
    ++count;
  }
  if (count == 0) return;
  total += padding * static_cast<float>(count - 1);
  float x = -total / 2;
  for (Node* child : children()) {
    float w = child->content_size().width * child->scale_x();
    child->set_position(x + w / 2, 0);
    x += w + padding;
  }
}

}  // namespace engine
