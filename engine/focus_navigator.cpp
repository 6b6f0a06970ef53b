/*
 * Turns key presses into a moving focus and simulated touches. Arrow keys lead to move, enter and
 * space to press, and both gather the targets afresh from the scene tree, so no target outlives
 * the call that found it. Between calls only the point focus_ and the flag active_ remain, and
 * nearest matches that point to a target again. The ring belongs to the running scene, and its
 * scheduled callback runs update, which lets the focus follow a moving target.
 */
#include "engine/focus_navigator.h"

#include <cmath>
#include <limits>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scale9_sprite.h"
#include "engine/scroll_view.h"

namespace engine {

namespace {

// Above every popup and effect of the game.
constexpr int kRingZ = 1 << 20;
// The ring reaches this far beyond the target on each side: a 100 x 40 target gets a 120 x 60
// ring.
constexpr float kRingMargin = 10;
// How far a target may move between frames and keep the focus.
constexpr float kFollowDistance = 48;
constexpr const char* kRingName = "focus_ring";

bool is_arrow(KeyCode key) {
  return key == KeyCode::up || key == KeyCode::down || key == KeyCode::left || key == KeyCode::right;
}

// Walks the tree depth first. The menu state and the scroll view are passed by value, so they
// reach a node's descendants but not its siblings, and an invisible node drops its whole subtree.
void collect(Node* node, bool menu_enabled, ScrollView* scroll, std::vector<FocusNavigator::Target>& out, Size screen) {
  if (!node->is_visible()) return;
  if (auto* view = dynamic_cast<ScrollView*>(node)) scroll = view;
  // A nested menu replaces the state inherited from above, so its items depend on the innermost
  // menu alone.
  if (auto* menu = dynamic_cast<Menu*>(node)) menu_enabled = menu->is_enabled();
  if (auto* item = dynamic_cast<MenuItem*>(node); item && menu_enabled && item->is_enabled()) {
    const Size size = item->content_size();
    const Vec2 centre = item->convert_to_world_space({size.width / 2, size.height / 2});
    // Only the centre has to be on screen, because that is the point press touches.
    const bool on_screen = centre.x >= 0 && centre.y >= 0 && centre.x <= screen.width && centre.y <= screen.height;
    if (on_screen && (!scroll || scroll->is_point_in_view(centre)) && size.width > 0 && size.height > 0) {
      const Vec2 corner = item->convert_to_world_space({size.width, size.height});
      const Vec2 origin = item->convert_to_world_space({0, 0});
      // The size is taken between two opposite corners in world space, so scaling of the parents
      // counts; fabs keeps it positive when a node is mirrored.
      out.push_back({centre, {std::fabs(corner.x - origin.x), std::fabs(corner.y - origin.y)}, scroll, item->tag()});
    }
  }
  for (Node* child : node->children()) collect(child, menu_enabled, scroll, out, screen);
}

}  // namespace

FocusNavigator& FocusNavigator::instance() {
  static FocusNavigator navigator;
  return navigator;
}

void FocusNavigator::install(const std::string& ring_picture) {
  ring_picture_ = ring_picture;
  // The retained listener is reused by later installs, even after the dispatcher has dropped it.
  // The release in uninstall balances this retain.
  if (!listener_) {
    listener_ = EventListenerKeyboard::create();
    listener_->retain();
    listener_->on_key_pressed = [this](KeyCode key, Event*) { handle_key(key); };
  }
  if (!listener_->is_registered())
    Director::instance().event_dispatcher().add_event_listener_with_fixed_priority(listener_, -1);
  active_ = false;
}

void FocusNavigator::uninstall() {
  if (!listener_) return;
  if (listener_->is_registered()) Director::instance().event_dispatcher().remove_event_listener(listener_);
  listener_->release();
  listener_ = nullptr;
  if (Scale9Sprite* r = ring()) r->remove_from_parent();
  active_ = false;
}

// Looked up by name each time instead of being kept in a field, because the scene owns the ring
// and a stored pointer would dangle once the scene is gone.
Scale9Sprite* FocusNavigator::ring() const {
  Scene* scene = Director::instance().running_scene();
  return scene ? dynamic_cast<Scale9Sprite*>(scene->get_child_by_name(kRingName)) : nullptr;
}

std::vector<FocusNavigator::Target> FocusNavigator::targets() const {
  std::vector<Target> list;
  Director& director = Director::instance();
  Scene* scene = director.running_scene();
  if (!scene) return list;
  collect(scene, true, nullptr, list, director.visible_size());
  if (extra_) extra_(list);
  return list;
}

// The limit is inclusive, so a target exactly `within` away still counts. On equal distances the
// later entry of the list wins.
std::optional<FocusNavigator::Target> FocusNavigator::nearest(const std::vector<Target>& list, Vec2 point,
                                                              float within) const {
  std::optional<Target> best;
  float best_distance = within;
  for (const Target& t : list) {
    const float d = std::hypot(t.centre.x - point.x, t.centre.y - point.y);
    if (d <= best_distance) best = t, best_distance = d;
  }
  return best;
}

std::optional<FocusNavigator::Target> FocusNavigator::focused() const {
  if (!active_) return std::nullopt;
  return nearest(targets(), focus_, kFollowDistance);
}

bool FocusNavigator::handle_key(KeyCode key) {
  if (is_arrow(key)) {
    move(key);
    return true;
  }
  if (key == KeyCode::enter || key == KeyCode::space) {
    // Before an arrow has set the focus these keys report unused, and they return here without
    // being offered to the shortcuts.
    if (!active_) return false;
    press();
    return true;
  }
  return shortcuts_ && shortcuts_(key);
}

void FocusNavigator::move(KeyCode arrow) {
  const std::vector<Target> list = targets();
  const Size screen = Director::instance().visible_size();
  // A new scene has no ring: its focus starts again.
  if (!ring()) active_ = false;
  std::optional<Target> current = active_ ? nearest(list, focus_, kFollowDistance) : std::nullopt;
  if (!current) {
    // The first press (or one after the focus lost its target) lands on the
    // target nearest the last focus, or the middle of the screen.
    const Vec2 from = active_ ? focus_ : Vec2{screen.width / 2, screen.height / 2};
    // The largest float as radius means no limit, so this finds a target whenever the list has
    // one. With an empty list the focus becomes inactive and place_ring hides the ring.
    current = nearest(list, from, std::numeric_limits<float>::max());
    active_ = current.has_value();
    if (current) focus_ = current->centre;
    place_ring(current);
    return;
  }
  const Vec2 from = current->centre;
  const float dx = arrow == KeyCode::right ? 1.0f : arrow == KeyCode::left ? -1.0f : 0.0f;
  const float dy = arrow == KeyCode::up ? 1.0f : arrow == KeyCode::down ? -1.0f : 0.0f;
  std::optional<Target> best;
  float best_score = std::numeric_limits<float>::max();
  for (const Target& t : list) {
    // `along` is the distance in the arrow's direction and `across` the distance sideways. For the
    // right arrow, a target at (100, 0) from here scores 100, while one at (60, 30) scores 60 +
    // 2.5 * 30 = 135 and loses.
    const float along = (t.centre.x - from.x) * dx + (t.centre.y - from.y) * dy;
    const float across = std::fabs((t.centre.x - from.x) * dy) + std::fabs((t.centre.y - from.y) * dx);
    // Skips the current target itself, which has 0 here, along with targets behind it or almost
    // level with it.
    if (along < 4) continue;
    // Straight ahead wins over a nearer target off to the side.
    const float score = along + 2.5f * across;
    if (score < best_score) best = t, best_score = score;
  }
  if (best) {
    focus_ = best->centre;
    place_ring(best);
    return;
  }
  // Nothing further that way: a scroll view brings more into view.
  if (ScrollView* view = current->scroll) {
    // The offset moves against the arrow: down in a view 600 high adds 200 to offset.y, which
    // lifts the content. focus_ stays put, so if the old target moves out of kFollowDistance, the
    // next arrow takes the target nearest the same point.
    const Vec2 offset = view->content_offset();
    const float step = (dy != 0 ? view->view_size().height : view->view_size().width) / 3;
    view->set_content_offset({offset.x - dx * step, offset.y - dy * step});
  }
}

void FocusNavigator::press() {
  // Matched again at the moment of the press, so a target that has vanished is not touched. The
  // result is a copy, so its centre stays usable even if the first touch changes the scene.
  std::optional<Target> target = nearest(targets(), focus_, kFollowDistance);
  if (!target) return;
  EventDispatcher& events = Director::instance().event_dispatcher();
  events.dispatch_touch_began(target->centre);
  events.dispatch_touch_ended(target->centre);
}

void FocusNavigator::update() {
  if (!active_) return;
  std::optional<Target> target = nearest(targets(), focus_, kFollowDistance);
  // Updating the point each time lets a target travel any distance, as long as no single step
  // exceeds kFollowDistance. When the target is lost the old point is kept, and the ring shows
  // again if a target returns near it.
  if (target) focus_ = target->centre;
  place_ring(target);
}

void FocusNavigator::place_ring(const std::optional<Target>& target) {
  Scale9Sprite* r = ring();
  if (!target) {
    // Hidden, not removed: move takes a missing ring as the sign of a new scene and would forget
    // the last focus.
    if (r) r->set_visible(false);
    return;
  }
  Scene* scene = Director::instance().running_scene();
  if (!r && scene) {
    // A scene without a ring is new: its ring follows the focus every frame
    // and goes with the scene.
    r = Scale9Sprite::create(ring_picture_, {24, 24, 16, 16});
    if (!r) return;
    scene->add_child(r, kRingZ, kRingName);
    r->schedule([this](float) { update(); }, 0, "focus_follow");
  }
  if (!r) return;
  r->set_visible(true);
  r->set_preferred_size({target->size.width + 2 * kRingMargin, target->size.height + 2 * kRingMargin});
  r->set_position(target->centre);
}

}  // namespace engine
