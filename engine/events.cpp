/*
 * Routes touches, keys and wheel turns to registered listeners. A press, key or wheel turn builds
 * a new list sorted by priority and draw order, then walks it until a listener ends the walk or
 * the list runs out. Listeners that accept a press go into claimed_, and the moves and the end or
 * cancel that follow go to those alone. Registration and a claim each hold a retain, and so does a
 * list being walked, which is why the loops check registered_ again before a callback.
 */
#include "engine/events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {
namespace {

enum Phase { kMoved, kEnded, kCancelled };

// Drawing position of every visible node of the running scene.
void number_in_draw_order(const Node* node, std::unordered_map<const Node*, int>& order) {
  // Returning here leaves the whole subtree without numbers, and ordered() takes a missing number
  // to mean that the node hears nothing.
  if (!node->is_visible()) return;
  const auto& kids = node->children();
  std::size_t i = 0;
  // Relies on the children being sorted by z order, as the loop stops at the first one that is not
  // negative. With children at -1, 0 and 2 the numbers are: child -1 gets 0, the node itself 1,
  // child 0 gets 2 and child 2 gets 3.
  for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) number_in_draw_order(kids[i], order);
  order.emplace(node, static_cast<int>(order.size()));
  for (; i < kids.size(); ++i) number_in_draw_order(kids[i], order);
}

bool shown_and_running(const Node* node) {
  if (!node->is_running()) return false;
  for (const Node* n = node; n; n = n->parent())
    if (!n->is_visible()) return false;
  return true;
}

// Keeps listeners alive while their callbacks run; a callback may remove any of them.
struct Retained {
  // Takes over references that the caller has already added; it adds none itself, so an entry put
  // in without a retain would be released once too often.
  std::vector<EventListener*> list;
  ~Retained() {
    for (EventListener* l : list) l->release();
  }
};

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return finish_create(new EventListenerTouchOneByOne, true);
}

EventListenerKeyboard* EventListenerKeyboard::create() { return finish_create(new EventListenerKeyboard, true); }

EventListenerMouseWheel* EventListenerMouseWheel::create() { return finish_create(new EventListenerMouseWheel, true); }

EventDispatcher::~EventDispatcher() { remove_all_event_listeners(); }

void EventDispatcher::add(EventListener* listener) {
  listener->retain();
  listener->registered_ = true;
  listener->order_ = ++next_order_;
  listeners_.push_back(listener);
}

void EventDispatcher::add_event_listener_with_scene_graph_priority(EventListener* listener, Node* node) {
  // Refusing a registered listener keeps it in listeners_ at most once, so a single erase removes
  // it completely.
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  node->used_dispatcher_ = true;
  add(listener);
}

void EventDispatcher::add_event_listener_with_fixed_priority(EventListener* listener, int priority) {
  if (!listener || listener->registered_) return;
  listener->node_ = nullptr;
  listener->fixed_priority_ = priority;
  add(listener);
}

void EventDispatcher::remove_event_listener(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  // Tells a dispatch loop that still has this listener in its list to skip it.
  listener->registered_ = false;
  listener->node_ = nullptr;
  auto claimed = std::find(claimed_.begin(), claimed_.end(), listener);
  if (claimed != claimed_.end()) {
    claimed_.erase(claimed);
    listener->release();
  }
  // The registration's own retain goes last, since it may be the one keeping the listener alive;
  // nothing may touch the listener after this.
  listener->release();
}

void EventDispatcher::remove_event_listeners_for_target(Node* node, bool recursive) {
  // Matches are collected first because remove_event_listener erases from listeners_, which would
  // break a loop over it.
  std::vector<EventListener*> doomed;
  for (EventListener* l : listeners_) {
    if (!l->node_) continue;
    bool match = l->node_ == node;
    if (!match && recursive)
      for (const Node* p = l->node_->parent(); p && !match; p = p->parent()) match = p == node;
    if (match) doomed.push_back(l);
  }
  for (EventListener* l : doomed) remove_event_listener(l);
}

void EventDispatcher::remove_all_event_listeners() {
  std::vector<EventListener*> doomed = listeners_;
  for (EventListener* l : doomed) remove_event_listener(l);
  release_claimed();
  // Later moves and the end of an open touch are now ignored, and no cancel callback is sent for
  // it.
  touch_active_ = false;
}

std::size_t EventDispatcher::listener_count() const { return listeners_.size(); }

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
  std::unordered_map<const Node*, int> draw_order;
  if (const Scene* scene = Director::instance().running_scene()) number_in_draw_order(scene, draw_order);
  struct Candidate {
    EventListener* listener;
    int group;  // 0: fixed < 0, 1: scene graph, 2: fixed >= 0
    int rank;   // ascending within the group
  };
  std::vector<Candidate> candidates;
  for (EventListener* l : listeners_) {
    if (l->type_ != type) continue;
    if (!l->node_) {
      // A fixed priority of -5 gives group 0, rank -5. Priority 0 falls into group 2, after the
      // scene graph. Nodes drawn at positions 3 and 7 get ranks -3 and -7, so the one at 7 comes
      // first.
      candidates.push_back({l, l->fixed_priority_ < 0 ? 0 : 2, l->fixed_priority_});
      continue;
    }
    auto it = draw_order.find(l->node_);
    if (it == draw_order.end() || !l->node_->is_running()) continue;
    // The node drawn last hears first.
    candidates.push_back({l, 1, -it->second});
  }
  // Stable, so listeners with equal group and rank, such as two on the same node, keep the order
  // in which they were added.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.rank < b.rank;
  });
  std::vector<EventListener*> out;
  out.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    c.listener->retain();
    out.push_back(c.listener);
  }
  return out;
}

void EventDispatcher::release_claimed() {
  std::vector<EventListener*> old;
  // Emptied before the releases, so code run by a listener's destruction finds no stale claims.
  old.swap(claimed_);
  for (EventListener* l : old) l->release();
}

// --- touches ------------------------------------------------------------------------

void EventDispatcher::dispatch_touch_began(Vec2 design) {
  if (!enabled_) return;
  // One finger: a new press ends whatever the last one left open.
  if (touch_active_) dispatch_touch_cancelled();
  touch_.location_ = touch_.start_ = touch_.previous_ = design;
  touch_.id_ = 0;
  touch_active_ = true;
  Retained listeners{ordered(EventListener::Type::touch_one_by_one)};
  Event event(Event::Type::touch);
  for (EventListener* l : listeners.list) {
    if (!l->registered_ || !l->enabled_) continue;
    // Checked again although ordered() filtered the nodes, because an earlier callback may have
    // hidden or removed this one.
    if (l->node_ && !shown_and_running(l->node_)) continue;
    auto* touch_listener = static_cast<EventListenerTouchOneByOne*>(l);
    if (!touch_listener->on_touch_began) continue;
    event.current_target_ = l->node_;
    bool accepted = touch_listener->on_touch_began(&touch_, &event);
    // The callback may have removed its own listener; claiming it then would keep a listener that
    // is no longer registered.
    if (accepted && l->registered_) {
      l->retain();
      claimed_.push_back(l);
      // Without swallowing the walk goes on, so several listeners can claim the same touch.
      if (touch_listener->is_swallow_touches()) break;
    }
    if (event.stopped_) break;
  }
}

void EventDispatcher::deliver_to_claimed(int phase) {
  Retained listeners{claimed_};
  // The copy of claimed_ carries no references of its own, so one is added here for each that
  // Retained will release.
  for (EventListener* l : listeners.list) l->retain();
  Event event(Event::Type::touch);
  for (EventListener* l : listeners.list) {
    if (!l->registered_ || !l->enabled_) continue;
    // Only running is asked for, not visible: a node hidden in the middle of a touch still gets
    // its moves and its end.
    if (l->node_ && !l->node_->is_running()) continue;
    auto* touch_listener = static_cast<EventListenerTouchOneByOne*>(l);
    const auto& callback = phase == kMoved   ? touch_listener->on_touch_moved
                           : phase == kEnded ? touch_listener->on_touch_ended
                                             : touch_listener->on_touch_cancelled;
    if (!callback) continue;
    event.current_target_ = l->node_;
    callback(&touch_, &event);
    if (event.stopped_) break;
  }
}

void EventDispatcher::dispatch_touch_moved(Vec2 design) {
  if (!enabled_ || !touch_active_) return;
  touch_.previous_ = touch_.location_;
  touch_.location_ = design;
  deliver_to_claimed(kMoved);
}

void EventDispatcher::dispatch_touch_ended(Vec2 design) {
  if (!touch_active_) return;
  touch_.previous_ = touch_.location_;
  touch_.location_ = design;
  // Cleared before delivery, so is_touch_active() is already false inside the ended callbacks.
  touch_active_ = false;
  // While disabled, the claims are still released below, but the listeners are not told that the
  // touch ended.
  if (enabled_) deliver_to_claimed(kEnded);
  release_claimed();
}

void EventDispatcher::dispatch_touch_cancelled() {
  if (!touch_active_) return;
  touch_active_ = false;
  if (enabled_) deliver_to_claimed(kCancelled);
  release_claimed();
}

// --- keys ---------------------------------------------------------------------------

void EventDispatcher::dispatch_key(KeyCode key, bool pressed) {
  if (!enabled_) return;
  Retained listeners{ordered(EventListener::Type::keyboard)};
  Event event(Event::Type::keyboard);
  for (EventListener* l : listeners.list) {
    if (!l->registered_ || !l->enabled_) continue;
    if (l->node_ && !shown_and_running(l->node_)) continue;
    auto* key_listener = static_cast<EventListenerKeyboard*>(l);
    const auto& callback = pressed ? key_listener->on_key_pressed : key_listener->on_key_released;
    if (!callback) continue;
    event.current_target_ = l->node_;
    callback(key, &event);
    if (event.stopped_) break;
  }
}

void EventDispatcher::dispatch_wheel(Vec2 design, float notches) {
  if (!enabled_) return;
  Retained listeners{ordered(EventListener::Type::mouse_wheel)};
  for (EventListener* l : listeners.list) {
    if (!l->registered_ || !l->enabled_) continue;
    if (l->node_ && !shown_and_running(l->node_)) continue;
    auto* wheel = static_cast<EventListenerMouseWheel*>(l);
    // There is no Event here to stop; returning true is what ends the walk.
    if (wheel->on_wheel && wheel->on_wheel(design, notches)) break;
  }
}

}  // namespace engine
