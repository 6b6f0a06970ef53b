/*
 * Keeps a tree of nodes and carries placement, colour, timers and life cycle through it. A parent
 * holds one reference to each child and keeps its list sorted by z and then by arrival; lookup and
 * drawing both depend on that order. Adding a child to a running parent enters it at once, and
 * removing it runs exit, then optional cleanup, then a delayed release. Drawing starts at visit,
 * which combines the parent's transform, opacity and colour with the node's own and passes the
 * result down. Actions and timers live in the Director's scheduler, and a flag on the node records
 * whether it has ever used it.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/events.h"

namespace engine {
namespace {

// One counter for all nodes; a later insertion gets a higher number, which orders siblings of
// equal z.
uint64_t next_arrival = 0;

// Divides by 255 with rounding to nearest, so 255 leaves the other factor unchanged and 128 with
// 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color3B multiply(Color3B a, Color3B b) { return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)}; }

Scheduler& scheduler() { return Director::instance().scheduler(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
  // A child may outlive this node through another reference, so its parent pointer is cleared
  // before the release. No on_exit or cleanup is called on the children here.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  // The scheduler refers to its target by pointer, so entries for this node must go before its
  // memory does. A node that never used it skips the call.
  if (used_scheduler_) {
    scheduler().remove_all_actions_from_target(this);
    scheduler().unschedule_all_for_target(this);
  }
  if (used_dispatcher_) Director::instance().event_dispatcher().remove_event_listeners_for_target(this);
}

Node* Node::create() {
  Node* node = new Node;
  return finish_create(node, node->init());
}

bool Node::init() { return true; }

// --- hierarchy ---------------------------------------------------------------

void Node::insert_child(Node* child) {
  // A new number is drawn on reordering too, so a reordered child becomes the last of its z, even
  // if the z is unchanged.
  child->arrival_ = ++next_arrival;
  // Keep the list in drawing order: after every child with the same or a lower z.
  auto pos = std::upper_bound(children_.begin(), children_.end(), child->local_z_,
                              [](int z, const Node* other) { return z < other->local_z_; });
  // With z values 0, 0, 1 in the list, a new child of z 0 goes in at index 2.
  children_.insert(pos, child);
}

// A null child, the node itself or a child that already has a parent leaves the tree unchanged; a
// child has to be removed from its old parent first.
void Node::add_child(Node* child, int local_z, int tag) {
  if (!child || child == this) return;
  if (child->parent_) {
    std::fprintf(stderr, "engine: add_child of a node that already has a parent\n");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->local_z_ = local_z;
  // -1 means no tag was given, so the child keeps the one it has.
  if (tag != -1) child->tag_ = tag;
  insert_child(child);
  // Comes last so that code in on_enter finds the child already linked and listed. Under a parent
  // that is not running, the child waits for the parent's own on_enter.
  if (running_) child->on_enter();
}

void Node::add_child(Node* child, int local_z, const std::string& name) {
  if (!child) return;
  // The name is set before adding, so the child's on_enter can already use it.
  child->set_name(name);
  add_child(child, local_z, -1);
}

std::vector<Node*>::iterator Node::find_child(const Node* child) {
  // The list is in (z, arrival) order, so a child is found by halving.
  auto it = std::lower_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->local_z_ != b->local_z_ ? a->local_z_ < b->local_z_ : a->arrival_ < b->arrival_;
  });
  // If halving misses, a plain scan decides; end() means the child is not in the list.
  return it != children_.end() && *it == child ? it : std::find(children_.begin(), children_.end(), child);
}

void Node::detach_child(Node* child, bool cleanup) {
  auto it = find_child(child);
  if (it == children_.end()) return;
  // The child leaves the list first, so code run by on_exit or cleanup no longer finds it among
  // the children, although its parent pointer is still set.
  children_.erase(it);
  if (child->running_) child->on_exit();
  // Without cleanup the child's actions and timers stay registered, which suits a node that will
  // be added again.
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // The parent's reference ends with the frame, so code still running on the
  // child (its own callback) keeps a live object.
  child->autorelease();
}

void Node::remove_from_parent(bool cleanup) {
  if (parent_) parent_->detach_child(this, cleanup);
}

void Node::remove_child(Node* child, bool cleanup) {
  if (child && child->parent_ == this) detach_child(child, cleanup);
}

// An unknown tag yields null, which remove_child ignores.
void Node::remove_child_by_tag(int tag, bool cleanup) { remove_child(get_child_by_tag(tag), cleanup); }

void Node::remove_child_by_name(const std::string& name, bool cleanup) {
  remove_child(get_child_by_name(name), cleanup);
}

void Node::remove_all_children(bool cleanup) {
  std::vector<Node*> old;
  // Emptying the list first lets on_exit and cleanup code add or remove children without
  // disturbing this loop. If that code removes a sibling still waiting in `old`, detach_child does
  // not find it and returns, so its reference is given up just once.
  old.swap(children_);
  for (Node* child : old) {
    if (child->running_) child->on_exit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->autorelease();
  }
}

// Looks at direct children and returns the first match in drawing order.
Node* Node::get_child_by_tag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::get_child_by_name(const std::string& name) const {
  for (Node* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

// Under a parent the change has to go through the list, since a z altered in place would break its
// sorting.
void Node::set_local_z_order(int z) {
  if (parent_)
    parent_->reorder_child(this, z);
  else
    local_z_ = z;
}

void Node::reorder_child(Node* child, int local_z) {
  if (!child || child->parent_ != this) return;
  // The search uses the child's current z, so it must happen before the new z is stored.
  auto it = find_child(child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->local_z_ = local_z;
  insert_child(child);
}

// --- geometry ------------------------------------------------------------------

void Node::set_position(Vec2 p) { position_ = p; }

void Node::set_anchor_point(Vec2 anchor) { anchor_ = anchor; }

void Node::set_content_size(Size size) { content_size_ = size; }

// Scales, then rotates about the anchor, then moves. At 90 degrees c is 0 and s is 1, so the point
// (1, 0) turns to (0, -1).
Affine Node::node_to_parent_transform() const {
  // Clockwise on screen with y up: (1, 0) turns towards (0, -1).
  double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  float c = static_cast<float>(std::cos(radians));
  float s = static_cast<float>(std::sin(radians));
  Affine t;
  t.a = c * scale_x_;
  t.b = -s * scale_x_;
  t.c = s * scale_y_;
  t.d = c * scale_y_;
  Vec2 ap = anchor_point_in_points();
  // When the anchor is ignored, the position names the lower-left corner. For width 100, anchor
  // 0.5 and x 10, pos.x is 60 and the unrotated, unscaled tx comes back to 10.
  Vec2 pos = ignore_anchor_ ? position_ + ap : position_;
  // Chooses the translation that lands the anchor point exactly on pos, which makes it the pivot
  // of rotation and scaling.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

Affine Node::node_to_world_transform() const {
  Affine t = node_to_parent_transform();
  // Each ancestor is multiplied in on the left, so the node's own transform applies first and the
  // root's last. Nothing is cached; the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->node_to_parent_transform() * t;
  return t;
}

Vec2 Node::convert_to_node_space(Vec2 world) const { return world_to_node_transform().apply(world); }

Vec2 Node::convert_to_world_space(Vec2 local) const { return node_to_world_transform().apply(local); }

Vec2 Node::convert_touch_to_node_space(const Touch* touch) const {
  return touch ? convert_to_node_space(touch->location()) : Vec2();
}

// The result is in the parent's space and covers this node's content size, not its children. All
// four corners are needed because rotation can make any of them the outermost: 100 x 50 turned by
// 90 degrees gives 50 x 100.
Rect Node::bounding_box() const {
  Affine t = node_to_parent_transform();
  Vec2 corners[4] = {t.apply({0, 0}), t.apply({content_size_.width, 0}), t.apply({0, content_size_.height}),
                     t.apply({content_size_.width, content_size_.height})};
  float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
  for (const Vec2& p : corners) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

// --- colour ----------------------------------------------------------------------

uint8_t Node::displayed_opacity() const {
  // The climb ends at the first parent that does not cascade, matching what visit_subtree hands to
  // children. Opacity 128 under a cascading root of 128 shows as 64.
  if (parent_ && parent_->cascade_opacity_) return multiply(opacity_, parent_->displayed_opacity());
  return opacity_;
}

Color3B Node::displayed_color() const {
  if (parent_ && parent_->cascade_color_) return multiply(color_, parent_->displayed_color());
  return color_;
}

// --- actions and timers ------------------------------------------------------------

Action* Node::run_action(Action* action) {
  if (!action) return nullptr;
  // An action serves one target at a time, so one that already has a target is handed back without
  // being started here.
  if (action->target()) {
    std::fprintf(stderr, "engine: run_action of an action that is already running; run a clone()\n");
    return action;
  }
  // Must be set wherever something is registered: the stop, query and destructor paths skip the
  // scheduler while it is false.
  used_scheduler_ = true;
  scheduler().add_action(action, this);
  return action;
}

void Node::stop_all_actions() {
  if (used_scheduler_) scheduler().remove_all_actions_from_target(this);
}

void Node::stop_action(Action* action) {
  // An action started on another node is left running.
  if (action && action->original_target() == this) scheduler().remove_action(action);
}

void Node::stop_action_by_tag(int tag) {
  if (used_scheduler_) scheduler().remove_action_by_tag(tag, this);
}

void Node::stop_all_actions_by_tag(int tag) {
  if (used_scheduler_) scheduler().remove_all_actions_by_tag(tag, this);
}

Action* Node::get_action_by_tag(int tag) const {
  return used_scheduler_ ? Director::instance().scheduler().get_action_by_tag(tag, this) : nullptr;
}

std::size_t Node::number_of_running_actions() const {
  return used_scheduler_ ? Director::instance().scheduler().number_of_running_actions(this) : 0;
}

int Node::quiet_frames(int, float) const { return 0; }

void Node::pass_quiet_frames(int, float) {}

void Node::schedule_update() {
  used_scheduler_ = true;
  scheduler().schedule_update(this);
}

void Node::unschedule_update() {
  if (used_scheduler_) scheduler().unschedule_update(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  used_scheduler_ = true;
  scheduler().schedule(this, key, std::move(callback), interval);
}

void Node::schedule_once(std::function<void(float)> callback, float delay, const std::string& key) {
  used_scheduler_ = true;
  scheduler().schedule_once(this, key, std::move(callback), delay);
}

void Node::schedule_at_end_of_frame(std::function<void(float)> callback, const std::string& key) {
  used_scheduler_ = true;
  scheduler().schedule_at_end_of_pass(this, key, std::move(callback));
}

void Node::unschedule(const std::string& key) {
  if (used_scheduler_) scheduler().unschedule(this, key);
}

void Node::unschedule_all_callbacks() {
  if (used_scheduler_) scheduler().unschedule_all_for_target(this);
}

bool Node::is_scheduled(const std::string& key) const {
  return used_scheduler_ && Director::instance().scheduler().is_scheduled(this, key);
}

// --- life cycle ----------------------------------------------------------------------

void Node::on_enter() {
  // Set before the children enter, so a child added by one of their on_enter calls is entered by
  // add_child at once.
  running_ = true;
  paused_ = false;
  // Walks a copy because on_enter may change the list. The check on each child skips one that was
  // removed meanwhile or has already been entered.
  std::vector<Node*> kids = children_;
  for (Node* child : kids)
    if (child->parent_ == this && !child->running_) child->on_enter();
}

// The reverse of on_enter: children leave while this node still counts as running.
void Node::on_exit() {
  std::vector<Node*> kids = children_;
  for (Node* child : kids)
    if (child->parent_ == this && child->running_) child->on_exit();
  running_ = false;
}

// Stops actions, timers and event listeners for the whole subtree. The tree itself and the running
// state stay as they are.
void Node::cleanup() {
  stop_all_actions();
  unschedule_all_callbacks();
  if (used_dispatcher_) Director::instance().event_dispatcher().remove_event_listeners_for_target(this);
  std::vector<Node*> kids = children_;
  for (Node* child : kids) child->cleanup();
}

void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// --- drawing --------------------------------------------------------------------------

void Node::draw(RenderBackend&, const Affine&, uint8_t, Color3B) {}

// The parent's values arrive already combined, so each node adds just its own step. An invisible
// node hides its whole subtree.
void Node::visit(RenderBackend& renderer, const Affine& parent_world, uint8_t parent_opacity, Color3B parent_color) {
  if (!visible_) return;
  Affine world = parent_world * node_to_parent_transform();
  uint8_t opacity = multiply(opacity_, parent_opacity);
  Color3B color = multiply(color_, parent_color);
  if (!clip_shape_ || clip_shape_->empty()) return visit_subtree(renderer, world, opacity, color);
  // The box the content covers on screen, against each rectangle of the shape.
  const Vec2 corners[4] = {world.apply({0, 0}), world.apply({content_size_.width, 0}),
                           world.apply({0, content_size_.height}),
                           world.apply({content_size_.width, content_size_.height})};
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const Vec2& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  // Content that fits inside a single rectangle needs no clip and is drawn in one pass.
  for (const Rect& r : *clip_shape_) {
    if (left >= r.x && right <= r.x + r.width && bottom >= r.y && top <= r.y + r.height)
      return visit_subtree(renderer, world, opacity, color);
  }
  // Otherwise the subtree is drawn once for each rectangle it touches, under that rectangle's
  // clip, so draw can run several times in one frame and must not count on running once.
  for (const Rect& r : *clip_shape_) {
    // Boxes that merely share an edge have no area in common and are skipped.
    if (right <= r.x || left >= r.x + r.width || top <= r.y || bottom >= r.y + r.height) continue;
    renderer.push_clip(r);
    visit_subtree(renderer, world, opacity, color);
    renderer.pop_clip();
  }
}

void Node::visit_subtree(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  // Without cascading, children start again from full opacity and the default colour, whatever
  // this node shows.
  uint8_t child_opacity = cascade_opacity_ ? opacity : 255;
  Color3B child_color = cascade_color_ ? color : Color3B{};
  std::size_t i = 0;
  // Relies on the sorted list: negative z is drawn behind the node, and the second loop continues
  // from the same index. Children of z -1, 0 and 2 give the order -1, the node itself, 0, 2.
  for (; i < children_.size() && children_[i]->local_z_ < 0; ++i)
    children_[i]->visit(renderer, world, child_opacity, child_color);
  draw(renderer, world, opacity, color);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, child_opacity, child_color);
}

}  // namespace engine
