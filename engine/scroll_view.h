// A clipped window onto a larger container that the finger drags, with
// inertia after release and a bounce back at the ends.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/events.h"
#include "engine/layer.h"

namespace engine {

enum class ScrollDirection { vertical, horizontal, both };

// The container is a child placed at the content offset (its lower-left
// corner in the view's space). Offsets run from min_container_offset() (the
// container's far end in view) to max_container_offset() (its start in view:
// the top for vertical scrolling, the left for horizontal). A container
// smaller than the view stays at its start.
//
// Menus inside the view share the finger with it: they do not swallow the
// touch, and once the finger has moved beyond a small threshold the view takes
// over and their touches are cancelled, so a drag never also taps a button.
// Other touch handlers inside can ask is_touch_moved().
class ScrollView : public Layer {
 public:
  // Design units the finger must travel before a press becomes a drag.
  static constexpr float kDragThreshold = 10;
  // Velocity kept per fixed frame after release.
  static constexpr float kDeceleration = 0.95f;
  static constexpr float kBounceSeconds = 0.25f;
  // Velocity (design units per frame) one wheel notch adds, as a flick would.
  static constexpr float kWheelNotchVelocity = 14;

  // container may be null: an empty Layer-sized node is made.
  static ScrollView* create(Size view_size, Node* container = nullptr);
  bool init_with_view_size(Size view_size, Node* container);
  ~ScrollView() override;

  void set_view_size(Size size);
  Size view_size() const { return view_size_; }
  Node* container() const { return container_; }
  void set_container(Node* container);
  void set_container_size(Size size);
  Size container_size() const;

  void set_direction(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection direction() const { return direction_; }
  void set_bounceable(bool bounceable) { bounceable_ = bounceable; }
  bool is_bounceable() const { return bounceable_; }
  void set_clipping_to_bounds(bool clipping) { clipping_ = clipping; }
  bool is_clipping_to_bounds() const { return clipping_; }
  void set_touch_enabled(bool enabled);
  bool is_touch_enabled() const { return touch_enabled_; }

  // Without bounce the offset is clamped to the limits. Animated: eased over
  // a short time instead of at once.
  void set_content_offset(Vec2 offset, bool animated = false);
  void set_content_offset_in_duration(Vec2 offset, float seconds);
  Vec2 content_offset() const;
  Vec2 min_container_offset() const;
  Vec2 max_container_offset() const;

  // A finger is on the view and has moved beyond the threshold.
  bool is_dragging() const { return dragging_; }
  // The current (or last) touch moved beyond the threshold.
  bool is_touch_moved() const { return touch_moved_; }
  // No drag, inertia or animation in progress.
  bool is_settled() const;
  // The point (design coordinates) lies in the visible part of the view.
  bool is_point_in_view(Vec2 world) const;

  // Called whenever the content offset changes.
  std::function<void(ScrollView*)> on_scroll;

  void on_enter() override;
  void on_exit() override;
  void update(float dt) override;
  void visit(RenderBackend& renderer, const Affine& parent_world, uint8_t parent_opacity,
             Color3B parent_color) override;

 protected:
  ScrollView() = default;

 private:
  bool touch_began(Touch* touch);
  void touch_moved(Touch* touch);
  void touch_ended();
  void touch_cancelled();
  bool wheel_turned(Vec2 at, float notches);
  void move_container(Vec2 offset);
  Vec2 clamp_offset(Vec2 offset) const;
  bool out_of_bounds() const;
  Vec2 masked(Vec2 v) const;
  void start_animation(Vec2 target, float seconds);
  void cancel_inner_touches(Node* node);

  Node* container_ = nullptr;
  Size view_size_;
  ScrollDirection direction_ = ScrollDirection::vertical;
  bool bounceable_ = true;
  bool clipping_ = true;
  bool touch_enabled_ = true;
  EventListenerTouchOneByOne* listener_ = nullptr;
  EventListenerMouseWheel* wheel_listener_ = nullptr;

  bool touching_ = false;
  bool dragging_ = false;
  bool touch_moved_ = false;
  Vec2 velocity_;  // design units per frame
  int64_t last_move_frame_ = 0;
  bool decelerating_ = false;

  bool animating_ = false;
  Vec2 animation_from_, animation_to_;
  float animation_seconds_ = 0, animation_elapsed_ = 0;
};

}  // namespace engine
