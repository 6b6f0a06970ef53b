/*
 * Turns finger and wheel input into the position of a container child, which is the scroll offset.
 * The touch handlers move the container directly and leave a velocity behind; update() then
 * carries on with one motion per frame: an animation, a glide or the start of a bounce back. The
 * flags touching_, animating_ and decelerating_ decide which, so whatever starts one motion has to
 * clear those that would compete with it. Offset changes go through move_container(), which tells
 * on_scroll, except for the reset in set_container(). Drawing is clipped to the view's bounds in
 * visit().
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/menu.h"

namespace engine {

namespace {

// Beyond the ends a drag moves the content at this fraction of the finger.
constexpr float kOverscrollResistance = 0.5f;
// Extra braking per frame for inertia carrying the content past an end.
constexpr float kOverscrollBraking = 0.6f;
constexpr float kMaxVelocity = 80;  // design units per frame
// Both the least speed that starts a glide and the speed at which one ends. A glide from the full
// 80 units drops below it after 99 frames at 0.95 per frame.
constexpr float kStopVelocity = 0.5f;
constexpr float kAnimatedOffsetSeconds = 0.15f;
// A release later than this many frames after the last move carries no inertia.
constexpr int64_t kInertiaFrames = 3;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

ScrollView* ScrollView::create(Size view_size, Node* container) {
  auto* view = new ScrollView();
  return finish_create(view, view->init_with_view_size(view_size, container));
}

bool ScrollView::init_with_view_size(Size view_size, Node* container) {
  if (!Layer::init()) return false;
  view_size_ = view_size;
  set_content_size(view_size);
  // From here on container_ is not null, which the offset methods rely on; set_container() ignores
  // null for the same reason.
  set_container(container ? container : Layer::create());
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->set_swallow_touches(true);
  listener_->on_touch_began = [this](Touch* touch, Event*) { return touch_began(touch); };
  listener_->on_touch_moved = [this](Touch* touch, Event*) { touch_moved(touch); };
  listener_->on_touch_ended = [this](Touch*, Event*) { touch_ended(); };
  listener_->on_touch_cancelled = [this](Touch*, Event*) { touch_cancelled(); };
  wheel_listener_ = EventListenerMouseWheel::create();
  wheel_listener_->retain();
  wheel_listener_->on_wheel = [this](Vec2 at, float notches) { return wheel_turned(at, notches); };
  return true;
}

// The listeners' callbacks capture this view, so they must leave the dispatcher before it goes.
// Both pointers are still null if init failed early.
ScrollView::~ScrollView() {
  if (listener_) {
    if (listener_->is_registered()) Director::instance().event_dispatcher().remove_event_listener(listener_);
    listener_->release();
  }
  if (wheel_listener_) {
    if (wheel_listener_->is_registered())
      Director::instance().event_dispatcher().remove_event_listener(wheel_listener_);
    wheel_listener_->release();
  }
}

void ScrollView::set_view_size(Size size) {
  view_size_ = size;
  set_content_size(size);
}

void ScrollView::set_container(Node* container) {
  if (!container || container == container_) return;
  if (container_) remove_child(container_, true);
  container_ = container;
  // With the anchor ignored, the position is the container's lower-left corner, as the offset
  // limits assume.
  container_->set_ignore_anchor_point_for_position(true);
  container_->set_anchor_point({0, 0});
  container_->set_position(0, 0);
  add_child(container_);
}

void ScrollView::set_container_size(Size size) {
  container_->set_content_size(size);
  // Without bounce, update() would not bring back an offset that the new size puts out of range.
  if (!bounceable_) move_container(clamp_offset(content_offset()));
}

Size ScrollView::container_size() const { return container_->content_size(); }

// Also turns off the wheel, which checks the same flag. A drag in progress is dropped, but a glide
// or animation runs on.
void ScrollView::set_touch_enabled(bool enabled) {
  touch_enabled_ = enabled;
  listener_->set_enabled(enabled);
  if (!enabled) touch_cancelled();
}

Vec2 ScrollView::content_offset() const { return container_->position(); }

// For a view 300 high and a container 1000 high, y runs from -700, where the top edges meet, to 0,
// where the bottom edges meet. For a container 200 high both limits are 100, which pins it to the
// top.
Vec2 ScrollView::min_container_offset() const {
  Size c = container_size();
  float cw = c.width * container_->scale_x(), ch = c.height * container_->scale_y();
  return {std::min(0.0f, view_size_.width - cw), view_size_.height - ch};
}

Vec2 ScrollView::max_container_offset() const {
  Size c = container_size();
  float ch = c.height * container_->scale_y();
  // A short container keeps its top at the top of the view.
  return {0, std::max(0.0f, view_size_.height - ch)};
}

// The lower limit never exceeds the upper one, as std::clamp requires.
Vec2 ScrollView::clamp_offset(Vec2 offset) const {
  Vec2 lo = min_container_offset(), hi = max_container_offset();
  return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

bool ScrollView::out_of_bounds() const { return clamp_offset(content_offset()) != content_offset(); }

Vec2 ScrollView::masked(Vec2 v) const {
  switch (direction_) {
    case ScrollDirection::vertical:
      return {0, v.y};
    case ScrollDirection::horizontal:
      return {v.x, 0};
    case ScrollDirection::both:
      break;
  }
  return v;
}

bool ScrollView::is_settled() const { return !touching_ && !decelerating_ && !animating_; }

// The callback runs after the move, so it reads the new offset, and it stays silent when nothing
// changed.
void ScrollView::move_container(Vec2 offset) {
  if (offset == content_offset()) return;
  container_->set_position(offset);
  if (on_scroll) on_scroll(this);
}

void ScrollView::set_content_offset(Vec2 offset, bool animated) {
  if (!bounceable_) offset = clamp_offset(offset);
  // A glide left running would carry the content on from the requested offset.
  decelerating_ = false;
  if (animated) {
    start_animation(offset, kAnimatedOffsetSeconds);
  } else {
    animating_ = false;
    move_container(offset);
  }
}

void ScrollView::set_content_offset_in_duration(Vec2 offset, float seconds) {
  if (!bounceable_) offset = clamp_offset(offset);
  decelerating_ = false;
  start_animation(offset, seconds);
}

// Starts from the current offset, so it can replace a running animation without a jump. With zero
// seconds the target is reached in the next update() that is not held up by a touch.
void ScrollView::start_animation(Vec2 target, float seconds) {
  animating_ = true;
  animation_from_ = content_offset();
  animation_to_ = target;
  animation_seconds_ = seconds;
  animation_elapsed_ = 0;
}

bool ScrollView::is_point_in_view(Vec2 world) const {
  for (const Node* node = this; node; node = node->parent()) {
    if (!node->is_visible()) return false;
  }
  Vec2 local = convert_to_node_space(world);
  return Rect(0, 0, view_size_.width, view_size_.height).contains(local);
}

// Leaving the scene does not unregister the listeners here, so a view that enters again must not
// add them twice.
void ScrollView::on_enter() {
  Layer::on_enter();
  if (!listener_->is_registered()) {
    Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(listener_, this);
  }
  if (!wheel_listener_->is_registered()) {
    Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(wheel_listener_, this);
  }
  schedule_update();
}

void ScrollView::on_exit() {
  // A touch left open would make touch_began() refuse later ones and keep update() from moving
  // anything.
  touch_cancelled();
  Layer::on_exit();
}

// Takes one finger at a time, and pressing down catches content that is gliding or animating.
bool ScrollView::touch_began(Touch* touch) {
  if (touching_ || !touch_enabled_ || !is_running() || !is_point_in_view(touch->location())) return false;
  touching_ = true;
  dragging_ = false;
  touch_moved_ = false;
  decelerating_ = false;
  animating_ = false;
  velocity_ = {};
  return true;
}

void ScrollView::touch_moved(Touch* touch) {
  if (!touching_) return;
  if (!touch_moved_) {
    // Only travel along the scroll direction counts: on a vertical view a move of (30, 6) measures
    // 6, below the threshold of 10, and the press stays a press.
    Vec2 travel = masked(touch->location() - touch->start_location());
    if (length(travel) < kDragThreshold) return;
    touch_moved_ = true;
    dragging_ = true;
    cancel_inner_touches(container_);
  }
  // The finger's step in the view's own space (the view may be scaled).
  Vec2 delta = masked(convert_to_node_space(touch->location()) - convert_to_node_space(touch->previous_location()));
  Vec2 offset = content_offset();
  Vec2 next = offset + delta;
  if (bounceable_) {
    Vec2 limited = clamp_offset(next);
    // Past an end the content follows the finger only part of the way.
    if (limited.x != next.x) next.x = offset.x + delta.x * kOverscrollResistance;
    // With the limit at 0, an offset of -4 and a step of 10, the plain result 6 is out of range,
    // so the content moves by 5 to 1.
    if (limited.y != next.y) next.y = offset.y + delta.y * kOverscrollResistance;
  } else {
    next = clamp_offset(next);
  }
  // Keeps the finger's own step, without the resistance, and only the latest one.
  velocity_ = delta;
  last_move_frame_ = Director::instance().frame_count();
  move_container(next);
}

void ScrollView::touch_ended() {
  if (!touching_) return;
  touching_ = false;
  dragging_ = false;
  // Tells a flick from a finger that came to rest: after a last move on frame 100, a release on
  // frame 103 still glides and one on frame 104 does not.
  bool recent = Director::instance().frame_count() - last_move_frame_ <= kInertiaFrames;
  if (touch_moved_ && recent && length(velocity_) >= kStopVelocity) {
    float speed = length(velocity_);
    // Scales both axes alike to keep the direction: (0, 120) becomes (0, 80).
    if (speed > kMaxVelocity) velocity_ = velocity_ * (kMaxVelocity / speed);
    decelerating_ = true;
  } else {
    velocity_ = {};
  }
}

// A wheel notch gives the content a push as a flick does: it glides, slows
// down and bounces at the ends. Turning the wheel away shows what lies
// further up (or left).
bool ScrollView::wheel_turned(Vec2 at, float notches) {
  if (!touch_enabled_ || touching_ || !is_running() || !is_point_in_view(at)) return false;
  // Lowering the container reveals what is above, hence the minus sign. A view that scrolls both
  // ways is pushed vertically.
  const Vec2 push = direction_ == ScrollDirection::horizontal ? Vec2{notches * kWheelNotchVelocity, 0}
                                                              : Vec2{0, -notches * kWheelNotchVelocity};
  animating_ = false;
  // Notches add up during a glide: -14 slows to -13.3 after a frame, and another notch makes it
  // -27.3. Otherwise a leftover velocity is ignored.
  velocity_ = (decelerating_ ? velocity_ : Vec2{}) + push;
  const float speed = length(velocity_);
  if (speed > kMaxVelocity) velocity_ = velocity_ * (kMaxVelocity / speed);
  decelerating_ = true;
  return true;
}

// Unlike a release, this starts no glide; content left past an end is still brought back by
// update().
void ScrollView::touch_cancelled() {
  if (!touching_) return;
  touching_ = false;
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::cancel_inner_touches(Node* node) {
  for (Node* child : node->children()) {
    if (auto* menu = dynamic_cast<Menu*>(child)) menu->cancel_touch();
    cancel_inner_touches(child);
  }
}

// Velocity is in units per frame, so the glide ignores dt and depends on a fixed step; only
// animations count time.
void ScrollView::update(float dt) {
  if (touching_) return;
  if (animating_) {
    animation_elapsed_ += dt;
    float t = animation_seconds_ > 0 ? std::min(1.0f, animation_elapsed_ / animation_seconds_) : 1.0f;
    // Fast at first and slow at the end: halfway through the time, 0.875 of the way is done.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    if (t >= 1) {
      // Cleared before the move, so an animation started by on_scroll is not switched off again.
      animating_ = false;
      move_container(animation_to_);
    } else {
      move_container(animation_from_ + (animation_to_ - animation_from_) * eased);
    }
    return;
  }
  if (decelerating_) {
    Vec2 next = content_offset() + velocity_;
    if (!bounceable_) {
      Vec2 limited = clamp_offset(next);
      // Only the axis that hit its limit stops; the other glides on.
      if (limited.x != next.x) velocity_.x = 0;
      if (limited.y != next.y) velocity_.y = 0;
      next = limited;
    }
    move_container(next);
    velocity_ = velocity_ * kDeceleration;
    // Past an end the speed keeps 0.95 * 0.6 = 0.57 per frame, so 40 falls to 22.8.
    if (out_of_bounds()) velocity_ = velocity_ * kOverscrollBraking;
    if (length(velocity_) < kStopVelocity) {
      decelerating_ = false;
      velocity_ = {};
    }
    return;
  }
  // Reached only when no other motion is left; the bounce then runs as an ordinary animation from
  // the next frame.
  if (bounceable_ && out_of_bounds()) start_animation(clamp_offset(content_offset()), kBounceSeconds);
}

void ScrollView::visit(RenderBackend& renderer, const Affine& parent_world, uint8_t parent_opacity,
                       Color3B parent_color) {
  if (!is_visible()) return;
  if (!clipping_) {
    Layer::visit(renderer, parent_world, parent_opacity, parent_color);
    return;
  }
  Affine world = parent_world * node_to_parent_transform();
  const Vec2 corners[4] = {
      {0, 0}, {view_size_.width, 0}, {view_size_.width, view_size_.height}, {0, view_size_.height}};
  // The clip is an upright rectangle, so a rotated view is clipped to the box around its four
  // transformed corners.
  float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
  for (Vec2 corner : corners) {
    Vec2 p = world.apply(corner);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  renderer.push_clip(Rect(left, bottom, right - left, top - bottom));
  Layer::visit(renderer, parent_world, parent_opacity, parent_color);
  renderer.pop_clip();
}

}  // namespace engine
