/*
 * Checks which menu item a touch activates and how a menu behaves when items, the menu or the
 * scene change. Touches are sent straight to the event dispatcher, and each item made by the
 * fixture appends its tag to a shared list when it fires, so a test compares that list with the
 * expected order. The menu sits at the origin, which makes item positions equal to touch
 * positions. Selection follows the finger during a touch; the callback runs only when it is lifted
 * over an item.
 */
#include "engine/menu.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "widget_fixture.h"

namespace engine::testing {
namespace {

// A menu at the origin with two 100 x 50 items centred at (200, 300) and
// (200, 400).
class MenuTest : public WidgetTest {
 protected:
  // The pictures come before the items, because an item whose normal picture is missing is not
  // created at all.
  void SetUp() override {
    WidgetTest::SetUp();
    add_picture("button.png", {100, 50});
    add_picture("button_down.png", {100, 50});
    scene_ = start_scene();
    first_ = make_item(1, {200, 300});
    second_ = make_item(2, {200, 400});
    menu_ = Menu::create_with_items({first_, second_});
    // Z order 1 leaves room for a layer underneath at 0, which the swallowing test adds.
    scene_->add_child(menu_, 1);
  }

  MenuItemImage* make_item(int tag, Vec2 position) {
    MenuItemImage* item = MenuItemImage::create("button.png", "button_down.png", [this](Ref* sender) {
      // The tag is read when the item fires, so it may be set after the item is created.
      activated_.push_back(static_cast<Node*>(sender)->tag());
    });
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(item, nullptr);
    item->set_tag(tag);
    item->set_position(position);
    return item;
  }

  // Sends no move in between, so the item found at the start is also the one under the lift.
  void tap(Vec2 at) {
    EventDispatcher& input = Director::instance().event_dispatcher();
    input.dispatch_touch_began(at);
    input.dispatch_touch_ended(at);
  }

  // Plain pointers that hold no reference of their own; the scene tree keeps the nodes alive.
  Scene* scene_ = nullptr;
  Menu* menu_ = nullptr;
  MenuItemImage* first_ = nullptr;
  MenuItemImage* second_ = nullptr;
  std::vector<int> activated_;
};

TEST_F(MenuTest, TapFiresTheItemUnderTheFinger) {
  EXPECT_EQ(first_->content_size(), Size(100, 50));
  tap({200, 300});
  // The second item covers x 150 to 250 and y 375 to 425, so this point is one unit inside both
  // edges.
  tap({249, 424});  // inside the second item's corner
  // The first item ends at y 325 and the second starts at 375.
  tap({200, 350});  // between the items
  EXPECT_EQ(activated_, (std::vector<int>{1, 2}));
  EXPECT_EQ(menu_->get_child_by_tag(2), second_);
}

TEST_F(MenuTest, DisabledOrHiddenThingsDoNotFire) {
  struct Case {
    const char* what;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"disabled item", [this] { first_->set_enabled(false); }},
      {"disabled menu", [this] { menu_->set_enabled(false); }},
      {"hidden item", [this] { first_->set_visible(false); }},
      {"hidden parent", [this] { scene_->set_visible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    tap({200, 300});
    EXPECT_TRUE(activated_.empty());
    // All four switches are restored whichever one the case changed. The second tap then proves
    // that the item works again, so a leftover state cannot make the next case pass.
    first_->set_enabled(true);
    first_->set_visible(true);
    menu_->set_enabled(true);
    scene_->set_visible(true);
    tap({200, 300});
    EXPECT_EQ(activated_, std::vector<int>{1});
    activated_.clear();
  }
}

TEST_F(MenuTest, OnlyTheItemStillUnderTheFingerFires) {
  EventDispatcher& input = Director::instance().event_dispatcher();
  input.dispatch_touch_began({200, 300});
  EXPECT_TRUE(first_->is_selected());
  EXPECT_TRUE(first_->selected_image()->is_visible());
  EXPECT_FALSE(first_->normal_image()->is_visible());
  input.dispatch_touch_moved({500, 300});
  EXPECT_FALSE(first_->is_selected());
  EXPECT_TRUE(first_->normal_image()->is_visible());
  // The finger left the item before lifting, so nothing fires even though the touch began there.
  input.dispatch_touch_ended({500, 300});
  EXPECT_TRUE(activated_.empty());

  // Sliding onto the other item moves the selection there.
  input.dispatch_touch_began({200, 300});
  input.dispatch_touch_moved({200, 400});
  EXPECT_TRUE(second_->is_selected());
  input.dispatch_touch_ended({200, 400});
  EXPECT_EQ(activated_, std::vector<int>{2});

  // Lifting elsewhere without a move in between fires nothing; a cancelled
  // touch neither.
  input.dispatch_touch_began({200, 300});
  // The lift position is checked by itself; the item selected at the start is not enough.
  input.dispatch_touch_ended({600, 900});
  input.dispatch_touch_began({200, 300});
  input.dispatch_touch_cancelled();
  EXPECT_FALSE(first_->is_selected());
  // The single 2 is still the one from the slide above.
  EXPECT_EQ(activated_, std::vector<int>{2});
}

TEST_F(MenuTest, SwallowsTouchesThatStartOnAnItem) {
  Layer* below = Layer::create();
  // Below the menu in z order, so the menu is offered each touch first and decides whether the
  // layer hears it.
  scene_->add_child(below, 0);
  int heard = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->on_touch_began = [&](Touch*, Event*) {
    ++heard;
    return true;
  };
  Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(listener, below);
  tap({200, 300});
  EXPECT_EQ(heard, 0);
  tap({600, 1000});  // misses every item: passes through
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(activated_, std::vector<int>{1});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuOrReplaceTheScene) {
  // The menu leaves the tree while it is still handling the touch that called this, so it must
  // survive until the dispatch has finished.
  first_->set_callback([this](Ref*) { menu_->remove_from_parent(); });
  second_->set_callback([](Ref*) { Director::instance().replace_scene(Scene::create()); });
  tap({200, 300});
  EXPECT_TRUE(scene_->children().empty());
  step(2);
  // The dispatcher must no longer reach the removed menu's listener.
  tap({200, 300});  // the menu is gone

  Menu* menu = Menu::create_with_items({make_item(2, {200, 400})});
  // This extra reference keeps the item alive after its scene is replaced, so is_running() can
  // still be called. The release() at the end balances it.
  menu->get_child_by_tag(2)->retain();
  auto* item = static_cast<MenuItem*>(menu->get_child_by_tag(2));
  item->set_callback([](Ref*) { Director::instance().replace_scene(Scene::create()); });
  scene_->add_child(menu);
  tap({200, 400});
  // Gives the director frames in which to complete the scene change.
  step(2);
  EXPECT_NE(Director::instance().running_scene(), scene_);
  EXPECT_FALSE(item->is_running());
  item->release();
}

TEST_F(MenuTest, MissingPicturesGiveNoItem) {
  EXPECT_EQ(MenuItemImage::create("nothing.png", "button_down.png"), nullptr);
  // The same rule for frames: an unknown normal frame name gives no item.
  EXPECT_EQ(MenuItemImage::create_with_frames("no_such_frame", ""), nullptr);
  // A missing pressed picture only means no pressed look.
  MenuItemImage* item = MenuItemImage::create("button.png", "nothing.png");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->selected_image(), nullptr);
}

}  // namespace
}  // namespace engine::testing
