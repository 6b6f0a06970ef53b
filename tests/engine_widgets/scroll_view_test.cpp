#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/menu.h"
#include "widget_fixture.h"

namespace engine::testing {
namespace {

// A 400 x 600 view at (100, 200) on a 400 x 1600 container: offsets run from
// y = -1000 (the container's top in view) to 0 (its bottom in view).
class ScrollViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    scene_ = start_scene();
    view_ = ScrollView::create({400, 600});
    view_->set_position(100, 200);
    view_->set_container_size({400, 1600});
    view_->set_content_offset(view_->min_container_offset());
    scene_->add_child(view_);
  }

  // A drag of `frames` equal moves, one per frame, then a release.
  void drag(Vec2 from, Vec2 by, int frames, bool release = true) {
    EventDispatcher& input = Director::instance().event_dispatcher();
    input.dispatch_touch_began(from);
    for (int i = 1; i <= frames; ++i) {
      input.dispatch_touch_moved(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      step();
    }
    if (release) input.dispatch_touch_ended(from + by);
  }

  Scene* scene_ = nullptr;
  ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContainerAlongItsDirectionOnly) {
  EXPECT_EQ(view_->min_container_offset(), Vec2(0, -1000));
  EXPECT_EQ(view_->max_container_offset(), Vec2(0, 0));
  int scrolls = 0;
  view_->on_scroll = [&](ScrollView*) { ++scrolls; };
  drag({300, 500}, {80, 300}, 10, false);
  EXPECT_TRUE(view_->is_dragging());
  EXPECT_FLOAT_EQ(view_->content_offset().x, 0);
  EXPECT_NEAR(view_->content_offset().y, -1000 + 300, 1e-3);
  EXPECT_GT(scrolls, 0);
  Director::instance().event_dispatcher().dispatch_touch_ended({380, 800});
  EXPECT_FALSE(view_->is_dragging());
  EXPECT_TRUE(view_->is_touch_moved());
}

TEST_F(ScrollViewTest, TheMouseWheelPushesTheContentWhichGlidesAndBouncesBack) {
  EventDispatcher& input = Director::instance().event_dispatcher();
  input.dispatch_wheel({50, 500}, 1);  // beside the view
  step(30);
  EXPECT_FLOAT_EQ(view_->content_offset().y, -1000);
  // At the top, turning the wheel towards the user shows what lies lower.
  input.dispatch_wheel({300, 500}, -2);
  step(1);
  const float after_one = view_->content_offset().y;
  EXPECT_GT(after_one, -1000);
  step(1);
  EXPECT_GT(view_->content_offset().y - after_one, 0) << "it keeps gliding";
  step(300);
  EXPECT_TRUE(view_->is_settled());
  const float rest = view_->content_offset().y;
  EXPECT_GT(rest, -1000 + ScrollView::kWheelNotchVelocity * 2);
  // Turned away hard at the top end, it overshoots and bounces back to the end.
  for (int i = 0; i < 20; ++i) input.dispatch_wheel({300, 500}, 3);
  step(400);
  EXPECT_FLOAT_EQ(view_->content_offset().y, -1000);
  view_->set_touch_enabled(false);
  input.dispatch_wheel({300, 500}, -3);
  step(30);
  EXPECT_FLOAT_EQ(view_->content_offset().y, -1000) << "a disabled view ignores the wheel";
}

TEST_F(ScrollViewTest, ReleaseKeepsSomeInertiaThenSettles) {
  drag({300, 300}, {0, 300}, 5);
  float released_at = view_->content_offset().y;
  step(1);
  EXPECT_GT(view_->content_offset().y, released_at);
  step(200);
  EXPECT_TRUE(view_->is_settled());
  float settled = view_->content_offset().y;
  step(10);
  EXPECT_EQ(view_->content_offset().y, settled);
  EXPECT_GE(settled, -1000);
  EXPECT_LE(settled, 0);
}

TEST_F(ScrollViewTest, PastTheEndItBouncesBackOrClamps) {
  struct Case {
    bool bounceable;
    Vec2 drag_by;
    float limit;
  };
  const Case cases[] = {
      {true, {0, -300}, -1000}, {true, {0, 1500}, 0}, {false, {0, -300}, -1000}, {false, {0, 1500}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bounceable ? "bounceable" : "clamped") + " by " + std::to_string(c.drag_by.y));
    view_->set_bounceable(c.bounceable);
    view_->set_content_offset(view_->min_container_offset());
    drag({300, 500}, c.drag_by, 10, false);
    float during = view_->content_offset().y;
    if (c.bounceable) {
      EXPECT_NE(during, c.limit);  // the content follows the finger past the end
    } else {
      EXPECT_EQ(during, c.limit);
    }
    Director::instance().event_dispatcher().dispatch_touch_ended({300, 500 + c.drag_by.y});
    step(40);
    EXPECT_FLOAT_EQ(view_->content_offset().y, c.limit);
    EXPECT_TRUE(view_->is_settled());
  }
}

TEST_F(ScrollViewTest, ADragIsNotATapOnAMenuInside) {
  int taps = 0;
  MenuItem* item = MenuItem::create([&](Ref*) { ++taps; });
  item->set_content_size({200, 100});
  item->set_position(200, 1100);  // in view at offset -1000: world (300, 300)
  Menu* menu = Menu::create_with_items({item});
  view_->container()->add_child(menu);

  EventDispatcher& input = Director::instance().event_dispatcher();
  input.dispatch_touch_began({300, 300});
  input.dispatch_touch_ended({300, 300});
  EXPECT_EQ(taps, 1);

  drag({300, 300}, {0, 40}, 4, false);
  EXPECT_FALSE(item->is_selected());
  input.dispatch_touch_moved({300, 300});
  input.dispatch_touch_ended({300, 300});  // back over the item, but it was a drag
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(view_->is_touch_moved());

  // Scrolled out of the view, the item is clipped away and cannot be tapped.
  view_->set_content_offset({0, -300});
  step(1);
  Vec2 item_world = item->convert_to_world_space({100, 50});
  EXPECT_GT(item_world.y, 800);
  input.dispatch_touch_began(item_world);
  input.dispatch_touch_ended(item_world);
  EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, ClipsItsChildrenToTheView) {
  step(1);
  ASSERT_FALSE(backend_.clips.empty());
  EXPECT_EQ(backend_.clips.back(), Rect(100, 200, 400, 600));
  EXPECT_EQ(backend_.clip_depth(), 0);
  backend_.clips.clear();
  view_->set_clipping_to_bounds(false);
  step(1);
  EXPECT_TRUE(backend_.clips.empty());
}

TEST_F(ScrollViewTest, TouchesOutsideOrDisabledDoNotScroll) {
  Vec2 before = view_->content_offset();
  drag({50, 500}, {0, 200}, 5);  // starts left of the view
  EXPECT_EQ(view_->content_offset(), before);
  view_->set_touch_enabled(false);
  drag({300, 500}, {0, 200}, 5);
  EXPECT_EQ(view_->content_offset(), before);
}

}  // namespace
}  // namespace engine::testing
