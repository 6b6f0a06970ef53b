// Touch and key dispatch: order, acceptance, swallowing, enabling, and
// listeners whose nodes leave the scene.
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/headless_backend.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Sends touches and keys through the Director's dispatcher and compares who heard them, and in
// what order, with what is drawn on top. Most tests build nodes with add_node, attach logging
// listeners with listen, dispatch by hand and then check log_. Listeners belong to nodes, so
// hiding, removing or not yet running a node decides whether its listener is called. ExactFit also
// sends a press through the input queue, which needs a stepped frame before anything is heard.
class Input : public EngineTest {
 protected:
  // A listener on `node` that logs "<name>.<phase>" and accepts when told to.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool accept, bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->set_swallow_touches(swallow);
    // The name is copied because the parameter is gone by the time a touch arrives. The fixture's
    // log_ is reached through `this`; the base teardown resets the Director, and its listeners
    // with it, while the fixture still exists.
    l->on_touch_began = [this, name, accept](Touch*, Event*) {
      log_.push_back(name + ".began");
      return accept;
    };
    l->on_touch_moved = [this, name](Touch*, Event*) { log_.push_back(name + ".moved"); };
    l->on_touch_ended = [this, name](Touch*, Event*) { log_.push_back(name + ".ended"); };
    l->on_touch_cancelled = [this, name](Touch*, Event*) { log_.push_back(name + ".cancelled"); };
    dispatcher().add_event_listener_with_scene_graph_priority(l, node);
    return l;
  }
  // Siblings with equal z are drawn in the order they were added, so of two default calls the
  // second node is on top and hears first.
  Node* add_node(Node* parent, int z = 0) {
    Node* n = Node::create();
    parent->add_child(n, z);
    return n;
  }
  static EventDispatcher& dispatcher() { return Director::instance().event_dispatcher(); }
  // A listener that accepts the whole tap logs three entries: began, moved and ended.
  static void tap(Vec2 p = {10, 10}) {
    dispatcher().dispatch_touch_began(p);
    dispatcher().dispatch_touch_moved(p + Vec2(1, 1));
    dispatcher().dispatch_touch_ended(p + Vec2(1, 1));
  }
  std::vector<std::string> log_;
};

// Drawing order is under_back, back, over_back, front, and touches go through it backwards. The
// listeners are added in another order, so neither that order nor its reverse would give the
// expected log. All refuse, which lets the touch travel the full way.
TEST_F(Input, NodeDrawnLastHearsFirst) {
  Node* back = add_node(scene_);
  Node* front = add_node(scene_, 5);
  Node* under_back = add_node(back, -1);  // drawn before its parent
  Node* over_back = add_node(back, 1);    // drawn after its parent, before `front`
  listen(back, "back", false);
  listen(front, "front", false);
  listen(under_back, "under_back", false);
  listen(over_back, "over_back", false);
  dispatcher().dispatch_touch_began({0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"front.began", "over_back.began", "back.began", "under_back.began"}));
}

// The refusing listener hears the press and nothing more; the one below it accepts and gets the
// move and the end.
TEST_F(Input, OnlyAcceptingListenersFollowTheTouch) {
  listen(add_node(scene_), "low", true);
  listen(add_node(scene_), "high", false);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"high.began", "low.began", "low.moved", "low.ended"}));
}

struct SwallowCase {
  bool accept;
  bool swallow;
  std::vector<std::string> expected;
};

class Swallowing : public Input, public ::testing::WithParamInterface<SwallowCase> {};

// "top" is added last and hears first. If it accepts and swallows, "low" hears nothing, not even
// the end. If it accepts without swallowing, both follow the touch, top first in each phase.
TEST_P(Swallowing, AcceptedSwallowedTouchStopsAtTheTop) {
  listen(add_node(scene_), "low", true);
  listen(add_node(scene_), "top", GetParam().accept, GetParam().swallow);
  dispatcher().dispatch_touch_began({0, 0});
  dispatcher().dispatch_touch_ended({0, 0});
  EXPECT_EQ(log_, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swallowing,
                         ::testing::Values(SwallowCase{true, true, {"top.began", "top.ended"}},
                                           SwallowCase{
                                               true, false, {"top.began", "low.began", "top.ended", "low.ended"}},
                                           // Swallowing only applies to a touch the listener took.
                                           SwallowCase{false, true, {"top.began", "low.began", "low.ended"}}));

TEST_F(Input, DisabledListenersAndDispatcherDeliverNothing) {
  auto* l = listen(add_node(scene_), "a", true);
  l->set_enabled(false);
  tap();
  EXPECT_TRUE(log_.empty());
  l->set_enabled(true);
  dispatcher().set_enabled(false);
  tap();
  EXPECT_TRUE(log_.empty());
  dispatcher().set_enabled(true);
  tap();
  // One normal tap gives three entries, so the two blocked taps were dropped and not delivered
  // late.
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(Input, ListenersOfInvisibleRemovedOrWaitingNodesAreSkipped) {
  Node* hidden_parent = add_node(scene_);
  hidden_parent->set_visible(false);
  // This node is itself visible; its hidden parent is enough to silence it.
  listen(add_node(hidden_parent), "hidden", true);
  Node* removed = add_node(scene_);
  listen(removed, "removed", true);
  removed->remove_from_parent();
  // Held by a RefPtr because no parent retains it.
  RefPtr<Node> detached = Node::create();  // never added to the scene
  listen(detached.get(), "detached", true);
  Scene* next = Scene::create();
  listen(next, "next_scene", true);
  Director::instance().replace_scene(next);  // not running before the next frame
  tap();
  EXPECT_TRUE(log_.empty());
  // The three left belong to the hidden, detached and next-scene nodes. They are skipped but stay
  // registered, so they can be heard once their node is shown or running.
  EXPECT_EQ(dispatcher().listener_count(), 3u);  // the removed node's listener is gone for good
}

TEST_F(Input, ListenerMayRemoveNodesDuringDispatch) {
  Node* lower = add_node(scene_);
  Node* upper = add_node(scene_);
  listen(lower, "lower", true);
  auto* l = EventListenerTouchOneByOne::create();
  // Runs first, since `upper` is on top, and removes both its own node and the one due next. The
  // dispatch under way must then pass over `lower`, though it was in the scene when the touch
  // began.
  l->on_touch_began = [&](Touch*, Event*) {
    log_.push_back("upper.began");
    upper->remove_from_parent();
    lower->remove_from_parent();
    return true;
  };
  dispatcher().add_event_listener_with_scene_graph_priority(l, upper);
  tap();
  step();
  EXPECT_EQ(log_, std::vector<std::string>{"upper.began"});
  EXPECT_EQ(dispatcher().listener_count(), 0u);
}

// There is one open touch at a time. A second press without a release first sends cancelled to the
// listener that accepted, then starts afresh, so a listener can undo what began.
TEST_F(Input, NewPressCancelsAnOpenTouch) {
  listen(add_node(scene_), "a", true);
  dispatcher().dispatch_touch_began({1, 1});
  dispatcher().dispatch_touch_began({2, 2});
  EXPECT_EQ(log_, (std::vector<std::string>{"a.began", "a.cancelled", "a.began"}));
}

TEST_F(Input, TouchReportsDesignLocations) {
  Node* n = add_node(scene_);
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  // Has to accept, or the ended callback that fills `seen` would never be called.
  l->on_touch_began = [&](Touch*, Event*) { return true; };
  l->on_touch_ended = [&](Touch* t, Event*) { seen = {t->start_location(), t->previous_location(), t->location()}; };
  dispatcher().add_event_listener_with_scene_graph_priority(l, n);
  dispatcher().dispatch_touch_began({1, 2});
  dispatcher().dispatch_touch_moved({3, 4});
  dispatcher().dispatch_touch_ended({5, 6});
  // At the end the touch still knows where it started (1, 2), and its previous location is that of
  // the move (3, 4), not the start.
  EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(Input, KeysReachEnabledVisibleListenersFrontFirst) {
  std::vector<std::string> keys;
  for (const char* name : {"back", "front"}) {
    auto* k = EventListenerKeyboard::create();
    std::string n = name;
    k->on_key_pressed = [&keys, n](KeyCode code, Event*) {
      keys.push_back(n + (code == KeyCode::back ? ".back" : ".other"));
    };
    dispatcher().add_event_listener_with_scene_graph_priority(k, add_node(scene_));
  }
  dispatcher().dispatch_key(KeyCode::back, true);
  // A release does not call on_key_pressed, so each listener has one entry. Both hear the key: the
  // front one does not stop it.
  dispatcher().dispatch_key(KeyCode::back, false);
  EXPECT_EQ(keys, (std::vector<std::string>{"front.back", "back.back"}));
}

struct MappingCase {
  int window_w, window_h;
  Vec2 pixel;
  Vec2 design;
};

class ExactFit : public Input, public ::testing::WithParamInterface<MappingCase> {};

// Window pixels count down from the top, design units up from the bottom. At 360 x 640 the scale
// is 0.5, so pixel (90, 160) gives x = 90 / 0.5 = 180 and y = 1280 - 160 / 0.5 = 960. At 1440 x
// 1280 the scale is 1 and the bars are (1440 - 720) / 2 = 360 wide, so pixel x 360 is design x 0.
// At 500 x 500 the bar works out at 109.375 and the picture starts at whole pixel 109.
TEST_P(ExactFit, WindowPixelsMapToDesignCoordinates) {
  const MappingCase& c = GetParam();
  Director::instance().set_frame_size(static_cast<float>(c.window_w), static_cast<float>(c.window_h));
  Vec2 got = Director::instance().convert_to_design(c.pixel);
  EXPECT_NEAR(got.x, c.design.x, 1e-3);
  EXPECT_NEAR(got.y, c.design.y, 1e-3);
  EXPECT_EQ(Director::instance().visible_size(), Size(720, 1280));

  // The same mapping applies to queued window input, delivered by the next frame.
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->on_touch_began = [&](Touch* t, Event*) {
    seen.push_back(t->location());
    return false;
  };
  dispatcher().add_event_listener_with_scene_graph_priority(l, scene_);
  InputEvent down;
  down.type = InputEvent::Type::pointer_down;
  down.x = c.pixel.x;
  down.y = c.pixel.y;
  // Queued input carries raw window pixels; the conversion happens on the way to the listener.
  Director::instance().queue_input(down);
  EXPECT_TRUE(seen.empty());
  step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].x, c.design.x, 1e-3);
  EXPECT_NEAR(seen[0].y, c.design.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ExactFit,
    ::testing::Values(MappingCase{720, 1280, {0, 0}, {0, 1280}}, MappingCase{720, 1280, {720, 1280}, {720, 0}},
                      MappingCase{360, 640, {90, 160}, {180, 960}}, MappingCase{1080, 1920, {540, 960}, {360, 640}},
                      // Not the design aspect: the phone's screen is the middle of
                      // the window, unstretched, with bars beside or above it.
                      MappingCase{1440, 1280, {360, 1280}, {0, 0}}, MappingCase{1440, 1280, {720, 640}, {360, 640}},
                      MappingCase{720, 1600, {0, 160}, {0, 1280}}, MappingCase{500, 500, {109, 0}, {0, 1280}}));

}  // namespace
}  // namespace engine_test
