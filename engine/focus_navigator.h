// Keyboard and controller play: a visible focus that the arrow keys move
// over whatever a finger could press on the running scene, and that enter or
// space presses as a finger would (a touch began and ended at its middle),
// so every screen works by keyboard without code of its own.
//
// The targets are the visible, enabled items of enabled menus (inside a
// scroll view only the part in view), plus whatever the game adds (the
// board's cells). An arrow moves to the nearest target in its direction; at
// the edge of a scroll view it scrolls the view instead. The focus is drawn
// as a ring around its target, above everything, open in the middle.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"

namespace engine {

class EventListenerKeyboard;
class Node;
class Scale9Sprite;
class ScrollView;

class FocusNavigator {
 public:
  struct Target {
    Vec2 centre;  // design coordinates
    Size size;
    ScrollView* scroll = nullptr;  // the scroll view it lies in, if any
    int tag = -1;                  // the button's tag; -1 for other targets
  };
  using TargetSource = std::function<void(std::vector<Target>& out)>;
  // Keys the game gives a meaning of its own (digits, letters); true when used.
  using Shortcuts = std::function<bool(KeyCode key)>;

  static FocusNavigator& instance();

  // Listens to the keyboard before every scene; `ring_picture` is the asset
  // of the focus ring (a nine-slice picture). Installing again after the
  // Director was reset (which drops every listener) listens again.
  void install(const std::string& ring_picture);
  void uninstall();
  void set_extra_targets(TargetSource source) { extra_ = std::move(source); }
  void set_shortcuts(Shortcuts shortcuts) { shortcuts_ = std::move(shortcuts); }

  // One key press (what the listener does); true when the key was used.
  bool handle_key(KeyCode key);
  // The targets on the running scene now.
  std::vector<Target> targets() const;
  // The target the focus is on, when it shows.
  std::optional<Target> focused() const;
  // Keeps the ring on its target (targets move and vanish); run every frame.
  void update();

 private:
  FocusNavigator() = default;
  std::optional<Target> nearest(const std::vector<Target>& list, Vec2 point, float within) const;
  void move(KeyCode arrow);
  void press();
  void place_ring(const std::optional<Target>& target);
  // The ring of the running scene (a child of it, found by name), or null.
  Scale9Sprite* ring() const;

  EventListenerKeyboard* listener_ = nullptr;  // retained
  std::string ring_picture_;
  bool active_ = false;  // an arrow put the focus on the running scene
  Vec2 focus_;
  TargetSource extra_;
  Shortcuts shortcuts_;
};

}  // namespace engine
