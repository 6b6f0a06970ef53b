// The scene-graph node: transform, colour, children, actions and timers.
//
// Nodes are reference counted (see ref.h). A parent retains its children;
// removing a child detaches it at once but releases it only at the end of the
// frame, so a callback that removes its own node keeps running on a live
// object. Actions and timers of a node run only while the node is part of the
// running scene (between on_enter and on_exit) and not paused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Action;
class RenderBackend;
class Touch;

class Node : public Ref {
 public:
  static Node* create();
  virtual bool init();
  ~Node() override;

  // --- hierarchy ---------------------------------------------------------
  // tag -1 keeps the child's own tag.
  void add_child(Node* child, int local_z = 0, int tag = -1);
  void add_child(Node* child, int local_z, const std::string& name);
  // Detaches at once; with cleanup the subtree's actions, timers and event
  // listeners are dropped. The parent's reference is released at the end of
  // the frame.
  void remove_from_parent(bool cleanup = true);
  void remove_child(Node* child, bool cleanup = true);
  void remove_child_by_tag(int tag, bool cleanup = true);
  void remove_child_by_name(const std::string& name, bool cleanup = true);
  void remove_all_children(bool cleanup = true);
  Node* get_child_by_tag(int tag) const;
  Node* get_child_by_name(const std::string& name) const;
  // Sorted by (local z, order of arrival): the drawing order.
  const std::vector<Node*>& children() const { return children_; }
  std::size_t children_count() const { return children_.size(); }
  Node* parent() const { return parent_; }

  void set_local_z_order(int z);
  int local_z_order() const { return local_z_; }
  void reorder_child(Node* child, int local_z);

  void set_tag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  void set_name(const std::string& name) { name_ = name; }
  const std::string& name() const { return name_; }

  // --- geometry ----------------------------------------------------------
  void set_position(Vec2 p);
  void set_position(float x, float y) { set_position(Vec2(x, y)); }
  Vec2 position() const { return position_; }
  void set_position_x(float x) { set_position(Vec2(x, position_.y)); }
  float position_x() const { return position_.x; }
  void set_position_y(float y) { set_position(Vec2(position_.x, y)); }
  float position_y() const { return position_.y; }
  // Normalised 0..1 of the content size.
  virtual void set_anchor_point(Vec2 anchor);
  Vec2 anchor_point() const { return anchor_; }
  Vec2 anchor_point_in_points() const { return {anchor_.x * content_size_.width, anchor_.y * content_size_.height}; }
  // When set, position names the lower-left corner instead of the anchor.
  void set_ignore_anchor_point_for_position(bool ignore) { ignore_anchor_ = ignore; }
  bool is_ignore_anchor_point_for_position() const { return ignore_anchor_; }
  virtual void set_content_size(Size size);
  Size content_size() const { return content_size_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; }
  void set_scale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
  }
  void set_scale_x(float sx) { scale_x_ = sx; }
  float scale_x() const { return scale_x_; }
  void set_scale_y(float sy) { scale_y_ = sy; }
  float scale_y() const { return scale_y_; }
  float scale() const { return scale_x_; }
  // Degrees, clockwise positive.
  void set_rotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }

  Affine node_to_parent_transform() const;
  Affine parent_to_node_transform() const { return node_to_parent_transform().inverse(); }
  Affine node_to_world_transform() const;
  Affine world_to_node_transform() const { return node_to_world_transform().inverse(); }
  Vec2 convert_to_node_space(Vec2 world) const;
  Vec2 convert_to_world_space(Vec2 local) const;
  Vec2 convert_touch_to_node_space(const Touch* touch) const;
  // The content rectangle mapped into the parent's space (axis aligned hull).
  Rect bounding_box() const;

  // --- colour and visibility --------------------------------------------
  virtual void set_opacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t opacity() const { return opacity_; }
  // Own opacity times the inherited one when the parent cascades opacity.
  uint8_t displayed_opacity() const;
  virtual void set_color(Color3B color) { color_ = color; }
  Color3B color() const { return color_; }
  Color3B displayed_color() const;
  // Children inherit the product of this node's displayed opacity (colour).
  void set_cascade_opacity_enabled(bool on) { cascade_opacity_ = on; }
  bool is_cascade_opacity_enabled() const { return cascade_opacity_; }
  void set_cascade_color_enabled(bool on) { cascade_color_ = on; }
  bool is_cascade_color_enabled() const { return cascade_color_; }
  virtual void set_visible(bool visible) { visible_ = visible; }
  bool is_visible() const { return visible_; }

  // --- actions -----------------------------------------------------------
  // Retains and starts the action; returns it.
  Action* run_action(Action* action);
  void stop_all_actions();
  void stop_action(Action* action);
  void stop_action_by_tag(int tag);
  void stop_all_actions_by_tag(int tag);
  Action* get_action_by_tag(int tag) const;
  std::size_t number_of_running_actions() const;

  // --- timers ------------------------------------------------------------
  // Calls update(dt) every frame, in order of registration with the timers.
  void schedule_update();
  void unschedule_update();
  virtual void update(float dt);
  // Skipping ahead (headless tools): how many of the next frames, at most
  // `limit`, this node's update would only count time in, changing nothing
  // else; and those frames passed at once, with the same arithmetic as that
  // many updates. The default is never quiet.
  virtual int quiet_frames(int limit, float dt) const;
  virtual void pass_quiet_frames(int frames, float dt);
  // True while this node's update plays something that ends (an animation
  // played once); loops and plain per-frame logic are not.
  virtual bool plays_once() const { return false; }
  // Repeating timer; interval 0 means every frame. The same key replaces the
  // previous timer of this node.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  // Fires once, in the frame where `delay` seconds have passed.
  void schedule_once(std::function<void(float)> callback, float delay, const std::string& key);
  // Fires once at the end of the frame's step, after every action of the
  // frame has run: work that several callbacks of one frame would each ask
  // for is then done once. Outside a step it fires at the end of the next one.
  void schedule_at_end_of_frame(std::function<void(float)> callback, const std::string& key = "end_of_frame");
  void unschedule(const std::string& key);
  // Drops every timer including update.
  void unschedule_all_callbacks();
  bool is_scheduled(const std::string& key) const;

  // --- life cycle --------------------------------------------------------
  // Overrides must call the base version.
  virtual void on_enter();
  virtual void on_exit();
  // Stops actions, timers and event listeners of the whole subtree.
  virtual void cleanup();
  bool is_running() const { return running_; }
  // Freezes this node's actions and timers (not its children's).
  void pause();
  void resume();
  // True when actions and timers of this node do not advance: paused or not running.
  bool is_paused() const { return paused_ || !running_; }

  // --- drawing -----------------------------------------------------------
  // Draws the node's own content only; `world` maps content space to design
  // coordinates, opacity and colour are the displayed values.
  virtual void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color);
  // Draws the subtree: children with z < 0, then this node, then the rest.
  // Invisible nodes are skipped with their children. Override to wrap the
  // subtree (clipping), calling the base version.
  virtual void visit(RenderBackend& renderer, const Affine& parent_world, uint8_t parent_opacity, Color3B parent_color);
  // A shape of design-space rectangles (the rows of a stepped frame): the node
  // and its children show only inside their union. Null: drawn anywhere. A
  // node inside one rectangle is drawn once, unclipped; one across several is
  // drawn once inside each it touches. An empty shape clips nothing.
  using ClipShape = std::shared_ptr<const std::vector<Rect>>;
  void set_clip_shape(ClipShape shape) { clip_shape_ = std::move(shape); }
  const ClipShape& clip_shape() const { return clip_shape_; }

 protected:
  Node();

 private:
  friend class Scheduler;
  friend class EventDispatcher;
  void insert_child(Node* child);
  std::vector<Node*>::iterator find_child(const Node* child);
  void detach_child(Node* child, bool cleanup);
  void visit_subtree(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color);
  ClipShape clip_shape_;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int local_z_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = -1;
  std::string name_;

  Vec2 position_;
  Vec2 anchor_;
  Size content_size_;
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  bool ignore_anchor_ = false;

  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascade_opacity_ = false;
  bool cascade_color_ = false;
  bool visible_ = true;

  bool running_ = false;
  int live_actions_ = 0;  // actions the scheduler runs on this node and has not stopped
  bool paused_ = false;
  // Set once anything was registered with the scheduler or the dispatcher, so
  // destruction only searches them when needed.
  bool used_scheduler_ = false;
  bool used_dispatcher_ = false;
};

}  // namespace engine
