// Buttons: MenuItem (a tappable node with a callback), its picture variants,
// and Menu (the layer that routes one finger to its items).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/layer.h"
#include "engine/node.h"

namespace engine {

class ScrollView;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  static MenuItem* create(Callback callback = {});
  bool init_with_callback(Callback callback);

  virtual void set_enabled(bool enabled) { enabled_ = enabled; }
  bool is_enabled() const { return enabled_; }
  void set_callback(Callback callback) { callback_ = std::move(callback); }
  // Runs the callback (with this item) when enabled.
  virtual void activate();
  // Pressed look while the finger is on the item.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool is_selected() const { return selected_; }
  // The item's area in its parent's space (position, anchor and content size).
  Rect rect() const;

 protected:
  MenuItem() = default;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item shown by one of three nodes: normal, selected (while pressed) and
// disabled. Missing selected / disabled images fall back to the normal one.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
  bool init_with_images(Node* normal, Node* selected, Node* disabled, Callback callback);

  // The content size follows the normal image.
  void set_normal_image(Node* image);
  void set_selected_image(Node* image);
  void set_disabled_image(Node* image);
  Node* normal_image() const { return normal_; }
  Node* selected_image() const { return selected_image_; }
  Node* disabled_image() const { return disabled_; }

  void set_enabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 protected:
  MenuItemSprite() = default;

 private:
  void replace_image(Node*& slot, Node* image);
  void update_images();

  Node* normal_ = nullptr;
  Node* selected_image_ = nullptr;
  Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
 public:
  // Picture files by asset name; null when the normal picture is missing. An
  // empty or missing selected / disabled name means none.
  static MenuItemImage* create(const std::string& normal_file, const std::string& selected_file,
                               Callback callback = {});
  static MenuItemImage* create(const std::string& normal_file, const std::string& selected_file,
                               const std::string& disabled_file, Callback callback);
  // Frames of the SpriteFrameCache; null when the normal frame is missing.
  static MenuItemImage* create_with_frames(const std::string& normal_frame, const std::string& selected_frame,
                                           Callback callback = {});

 protected:
  MenuItemImage() = default;
};

// Holds items and gives them the finger: a press shows the front-most enabled
// item under it as selected, moving keeps the selection on the item under the
// finger, and lifting the finger over the selected item activates it. A
// touch that starts on an item is swallowed; one that misses every item
// passes on to lower listeners.
class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* create_with_items(const std::vector<MenuItem*>& items);
  static Menu* create(std::initializer_list<MenuItem*> items) { return create_with_items(items); }
  bool init_with_items(const std::vector<MenuItem*>& items);
  ~Menu() override;

  void set_enabled(bool enabled);
  bool is_enabled() const { return enabled_; }
  // The item under the finger during a touch, else null.
  MenuItem* selected_item() const { return selected_; }
  EventListenerTouchOneByOne* touch_listener() const { return listener_; }
  // Drops the touch in progress without activating anything (a scroll view
  // around the menu took the finger over).
  void cancel_touch();

  // Familiar helpers: items stacked around the menu's origin.
  void align_items_vertically(float padding = 5);
  void align_items_horizontally(float padding = 5);

  void on_enter() override;
  void on_exit() override;

 protected:
  Menu() = default;

 private:
  MenuItem* item_at(Vec2 world) const;
  bool chain_visible() const;
  // The nearest scroll view around this menu, if any.
  const ScrollView* enclosing_scroll_view() const;
  bool touch_began(Touch* touch);
  void touch_moved(Touch* touch);
  void touch_ended(Touch* touch);

  EventListenerTouchOneByOne* listener_ = nullptr;
  MenuItem* selected_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
