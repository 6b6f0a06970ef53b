// Touch and key input: listeners attached to nodes, dispatched front to back.
//
// Scene-graph listeners are ordered by where their node is drawn: the node
// drawn last hears an event first. Listeners of nodes that are invisible (or
// under an invisible parent), not running, or outside the running scene hear
// nothing. Only one finger is tracked.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;

class Touch {
 public:
  // Design coordinates.
  Vec2 location() const { return location_; }
  Vec2 start_location() const { return start_; }
  Vec2 previous_location() const { return previous_; }
  Vec2 delta() const { return location_ - previous_; }
  int id() const { return id_; }

 private:
  friend class EventDispatcher;
  Vec2 location_, start_, previous_;
  int id_ = 0;
};

class Event {
 public:
  enum class Type { touch, keyboard, wheel };
  explicit Event(Type type) : type_(type) {}
  Type type() const { return type_; }
  // Lower listeners do not get this event.
  void stop_propagation() { stopped_ = true; }
  bool is_stopped() const { return stopped_; }
  // The node of the listener being called.
  Node* current_target() const { return current_target_; }

 private:
  friend class EventDispatcher;
  Type type_;
  bool stopped_ = false;
  Node* current_target_ = nullptr;
};

class EventListener : public Ref {
 public:
  enum class Type { touch_one_by_one, keyboard, mouse_wheel };
  Type type() const { return type_; }
  // A disabled listener receives nothing.
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool is_enabled() const { return enabled_; }
  // The node for scene-graph priority; null for fixed priority.
  Node* node() const { return node_; }
  bool is_registered() const { return registered_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixed_priority_ = 0;
  uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  // Returns true to accept the touch: only then moved / ended / cancelled
  // are delivered to this listener.
  std::function<bool(Touch*, Event*)> on_touch_began;
  std::function<void(Touch*, Event*)> on_touch_moved;
  std::function<void(Touch*, Event*)> on_touch_ended;
  std::function<void(Touch*, Event*)> on_touch_cancelled;
  // An accepted touch is not offered to lower listeners.
  void set_swallow_touches(bool swallow) { swallow_ = swallow; }
  bool is_swallow_touches() const { return swallow_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Type::touch_one_by_one) {}
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> on_key_pressed;
  std::function<void(KeyCode, Event*)> on_key_released;

 private:
  EventListenerKeyboard() : EventListener(Type::keyboard) {}
};

// The mouse wheel over a point (design coordinates): the front-most listener
// that returns true takes the turn; `notches` is positive away from the user.
class EventListenerMouseWheel : public EventListener {
 public:
  static EventListenerMouseWheel* create();
  std::function<bool(Vec2 at, float notches)> on_wheel;

 private:
  EventListenerMouseWheel() : EventListener(Type::mouse_wheel) {}
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // Retains the listener. Its node's cleanup (or destruction) drops it.
  void add_event_listener_with_scene_graph_priority(EventListener* listener, Node* node);
  // priority < 0: before all scene-graph listeners, > 0: after them; lower first.
  void add_event_listener_with_fixed_priority(EventListener* listener, int priority);
  void remove_event_listener(EventListener* listener);
  void remove_event_listeners_for_target(Node* node, bool recursive = false);
  void remove_all_event_listeners();
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool is_enabled() const { return enabled_; }
  std::size_t listener_count() const;

  // Injection, in design coordinates (used by the Director, tests and tools).
  void dispatch_touch_began(Vec2 design);
  void dispatch_touch_moved(Vec2 design);
  void dispatch_touch_ended(Vec2 design);
  void dispatch_touch_cancelled();
  void dispatch_key(KeyCode key, bool pressed);
  void dispatch_wheel(Vec2 design, float notches);
  bool is_touch_active() const { return touch_active_; }

 private:
  void add(EventListener* listener);
  // Listeners of the given type in dispatch order, retained by the caller's vector.
  std::vector<EventListener*> ordered(EventListener::Type type) const;
  void release_claimed();
  void deliver_to_claimed(int phase);

  std::vector<EventListener*> listeners_;
  std::vector<EventListener*> claimed_;
  uint64_t next_order_ = 0;
  bool enabled_ = true;
  bool touch_active_ = false;
  Touch touch_;
};

}  // namespace engine
