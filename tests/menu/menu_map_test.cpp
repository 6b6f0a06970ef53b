// The stage map: node pictures, numbers and path pieces, the window that
// follows the scroll, starting stages, the slides and the back key.
#include <map>
#include <set>

#include "board/game_layer.h"
#include "menu_fixture.h"
#include "state/codes.h"

namespace {

// Reads the stage map back from its scene nodes and drives it by scroll offsets, touches and keys.
// The menu holds a window of 50 stage nodes, from slot_first to slot_last, and moves them along as
// the map scrolls. Helpers turn those nodes into digit pictures and an index map, which the tests
// compare with the expected stage numbers and positions. After a scroll, a press or a key, frames
// must run before the window, a slide or a new scene can be checked.
std::vector<std::string> digit_frames(const engine::Node* node) {
  std::vector<std::pair<float, std::string>> found;
  for (const engine::Node* child : node->children()) {
    const std::string name = MenuTest::frame_name(child);
    if (name.rfind("map_num_", 0) == 0) found.push_back({child->position_x(), name});
  }
  // Children need not be in reading order, so the digits are sorted by x, left to right.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& [x, name] : found) names.push_back(name);
  return names;
}

// Every stage node the map holds, by stage index.
std::map<int, engine::Node*> held_nodes(const MenuLayer& menu) {
  // Slots without a node are skipped. Two slots with the same index would share one entry, so a
  // count of 50 also shows that no stage is held twice.
  std::map<int, engine::Node*> nodes;
  for (const auto& slot : menu.slots)
    if (slot.node) nodes[slot.index] = slot.node;
  return nodes;
}

TEST_F(MenuTest, AFreshMapShowsStageOneOpenAndTheRestLocked) {
  MenuLayer* layer = open_menu();
  ASSERT_NE(layer, nullptr);
  auto nodes = held_nodes(*layer);
  ASSERT_EQ(nodes.size(), 50u);
  EXPECT_NE(dynamic_cast<engine::MenuItem*>(nodes[0]), nullptr) << "stage 1 is a button";
  EXPECT_EQ(dynamic_cast<engine::MenuItem*>(nodes[1]), nullptr) << "stage 2 is a plain picture";
  EXPECT_EQ(digit_frames(nodes[0]), (std::vector<std::string>{"map_num_on1.webp"}));
  // Index 11 is stage 12, so the digits are 1 and 2, in the off pictures because it is locked.
  EXPECT_EQ(digit_frames(nodes[11]), (std::vector<std::string>{"map_num_off1.webp", "map_num_off2.webp"}));
  engine::Node* map = layer->map_view->container();
  EXPECT_EQ(frame_of(map->get_child_by_name("0000")), "map_way_on1.webp");
  EXPECT_EQ(frame_of(map->get_child_by_name("0001")), "map_way_off1.webp");
  // The path runs right along even rows, up at the row ends, left along odd rows.
  EXPECT_FLOAT_EQ(map->get_child_by_name("0000")->position_x(), 90 + 67.5f);
  EXPECT_FLOAT_EQ(map->get_child_by_name("0000")->rotation(), 90);
  // A row holds five stages, 135 apart in x and 160 in y. Index 4 ends the first row, so its piece
  // stands upright between the rows at y 160. Index 7 is the third stage of the second row, at x
  // 360, and its piece lies half a step (67.5) further left.
  EXPECT_FLOAT_EQ(map->get_child_by_name("0004")->position_y(), 160);
  EXPECT_FLOAT_EQ(map->get_child_by_name("0004")->rotation(), 0);
  EXPECT_FLOAT_EQ(map->get_child_by_name("0007")->position_x(), 360 - 67.5f);
  EXPECT_FLOAT_EQ(map->get_child_by_name("0007")->rotation(), -90);
  EXPECT_FLOAT_EQ(nodes[7]->position_x(), 360);
  EXPECT_FLOAT_EQ(nodes[7]->position_y(), 240);
}

TEST_F(MenuTest, FourDigitNumbersAndNoPathAfterTheLastStage) {
  progress_up_to(1010);
  MenuLayer* layer = open_menu();
  auto nodes = held_nodes(*layer);
  ASSERT_TRUE(nodes.count(999));
  EXPECT_EQ(digit_frames(nodes[999]).size(), 4u) << "stage 1000";
  for (int i = 0; i < kStageCount; ++i) ex_cProb[i] = 2;
  // This index is one past the last stage, so the menu has to bring it back before it uses it to
  // look up a stage.
  ex_nProbIdx = kStageCount;  // after the last stage was cleared
  layer = open_menu();
  EXPECT_EQ(ex_nProbIdx, kStageCount - 1) << "the menu shows the last stage";
  // The window stops at the end of the map: 5000 - 50 = 4950 is its first index, and 4999 its
  // last.
  EXPECT_EQ(layer->slot_first, kStageCount - kMapWindow);
  nodes = held_nodes(*layer);
  ASSERT_TRUE(nodes.count(4999));
  EXPECT_EQ(digit_frames(nodes[4999]),
            (std::vector<std::string>{"map_num_on5.webp", "map_num_on0.webp", "map_num_on0.webp", "map_num_on0.webp"}));
  engine::Node* map = layer->map_view->container();
  EXPECT_NE(map->get_child_by_name("4998"), nullptr);
  // A path piece is named after the stage it leaves from, so 4998 joins the last two stages and
  // 4999 would lead nowhere.
  EXPECT_EQ(map->get_child_by_name("4999"), nullptr);
}

TEST_F(MenuTest, ScrollingToTheTopAndBackKeepsFiftyNodesAndReusesThem) {
  MenuLayer* layer = open_menu();
  const auto before = held_nodes(*layer);
  const engine::Node* stage_two = before.at(1);
  // A failed ASSERT in here leaves only the lambda, and the test goes on. The place is passed in
  // so that a failure tells which end of the map it belongs to.
  auto check_window = [&](const char* where) {
    const auto nodes = held_nodes(*layer);
    ASSERT_EQ(nodes.size(), 50u) << where;
    EXPECT_EQ(nodes.begin()->first, layer->slot_first) << where;
    EXPECT_EQ(nodes.rbegin()->first, layer->slot_last) << where;
    EXPECT_EQ(layer->slot_last - layer->slot_first, 49) << where;
    // Every node stands on its own stage.
    for (const auto& [index, node] : nodes) {
      ASSERT_FLOAT_EQ(node->position_y(), stage_map_y(index)) << where << " " << index;
      ASSERT_EQ(node->tag(), index) << where;
    }
  };
  // The offset is 0 at the bottom of the map and grows negative towards the top, where it equals
  // the view height less the map height.
  const float top = kMapViewHeight - kMapHeight;
  bool reused = false;
  for (float y = -80; y >= top; y -= 80) {
    layer->map_view->set_content_offset({0, y});
    frames(1);
    // When the window has moved up one row it covers 5 to 54, and the node of index 1 must now
    // serve index 1 + 50 = 51. The flag keeps this to the first such frame, since later frames may
    // still have the same window.
    if (layer->slot_first == 5 && !reused) {
      reused = true;
      EXPECT_EQ(held_nodes(*layer).at(51), stage_two) << "a locked node moves up as a locked node";
    }
  }
  // The loop can end less than 80 short of the top, but the window must have reached the last
  // stage all the same.
  frames(5);
  EXPECT_EQ(layer->slot_last, 4999);
  check_window("top");
  for (float y = top; y <= 0; y += 80) {
    layer->map_view->set_content_offset({0, y});
    frames(1);
  }
  frames(5);
  check_window("bottom");
  EXPECT_EQ(layer->slot_first, 0);
  const auto after = held_nodes(*layer);
  EXPECT_NE(dynamic_cast<engine::MenuItem*>(after.at(0)), nullptr) << "stage 1 is a button again";
  EXPECT_EQ(frame_of(layer->map_view->container()->get_child_by_name("0000")), "map_way_on1.webp");
}

TEST_F(MenuTest, TappingAStageStartsItAndLockedStagesNeverReact) {
  progress_up_to(2);
  MenuLayer* layer = open_menu();
  auto& events = engine::Director::instance().event_dispatcher();
  auto tap = [&](int index) {
    // Stage positions are in map coordinates, so they are converted to the screen for the touch to
    // land on the stage wherever the map is scrolled.
    const engine::Vec2 at =
        layer->map_view->container()->convert_to_world_space({stage_map_x(index), stage_map_y(index)});
    events.dispatch_touch_began(at);
    events.dispatch_touch_ended(at);
  };
  // With progress at index 2, index 3 is the first locked stage. It is tapped first, because the
  // tap on an open stage leaves the menu.
  tap(3);
  frames(2);
  EXPECT_EQ(menu(), layer) << "a locked stage has no listener";
  tap(0);  // cleared: replayed
  EXPECT_EQ(ex_nProbIdx, 0);
  EXPECT_EQ(ex_cPlaytype, 0);
  EXPECT_FALSE(engine::SpriteFrameCache::instance().is_sheet_loaded("gfx/mainmenu.plist")) << "the sheets are unloaded";
  frames(2);
  engine::Scene* scene = engine::Director::instance().running_scene();
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->children().empty());
  EXPECT_NE(dynamic_cast<GameLayer*>(scene->children().front()), nullptr);
}

TEST_F(MenuTest, TheServiceSlideOpensAndClosesByButtonTapSwipeAndBack) {
  MenuLayer* layer = open_menu();
  // A closed slide has its position half its travel left of the screen edge, and opening moves it
  // right by the full travel.
  const float closed = layer->ox - kSlideTravel / 2;
  ASSERT_TRUE(press(menu_tag::game_service));
  EXPECT_FALSE(layer->free_spin_ready);
  frames(25);
  EXPECT_FLOAT_EQ(layer->service_slide->position_x(), closed + kSlideTravel);
  EXPECT_FALSE(layer->map_view->is_touch_enabled());
  auto& events = engine::Director::instance().event_dispatcher();
  // A tap outside the slide closes it.
  events.dispatch_touch_began({600, 600});
  events.dispatch_touch_ended({600, 600});
  frames(25);
  EXPECT_FLOAT_EQ(layer->service_slide->position_x(), closed);
  EXPECT_TRUE(layer->map_view->is_touch_enabled());
  EXPECT_TRUE(layer->free_spin_ready);
  // A swipe towards the left edge closes it.
  ASSERT_TRUE(press(menu_tag::game_service));
  frames(25);
  events.dispatch_touch_began({400, 500});
  events.dispatch_touch_moved({330, 500});
  events.dispatch_touch_moved({250, 500});
  events.dispatch_touch_ended({250, 500});
  frames(25);
  EXPECT_FLOAT_EQ(layer->service_slide->position_x(), closed);
  // The back key closes the options slide before it offers the exit.
  ASSERT_TRUE(press(menu_tag::options));
  frames(25);
  EXPECT_LT(layer->option_slide->position_x(), layer->ox + layer->w);
  key_back();
  frames(25);
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  // The options slide mirrors the service slide: closed, it rests half its travel beyond the right
  // edge.
  EXPECT_FLOAT_EQ(layer->option_slide->position_x(), layer->ox + layer->w + kSlideTravel / 2);
  key_back();
  EXPECT_EQ(ex_cPopup, menu_popup_id::exit);
  key_back();
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
}

TEST_F(MenuTest, TheExitQuestionEndsTheApplicationAfterATenthOfASecond) {
  open_menu();
  key_back();
  ASSERT_EQ(ex_cPopup, menu_popup_id::exit);
  ASSERT_TRUE(press(menu_tag::yes));
  // Answering yes removes every listener at once, so no further input is taken while the
  // application waits to end.
  EXPECT_EQ(engine::Director::instance().event_dispatcher().listener_count(), 0u);
  // A tenth of a second is 6 frames at 60 a second: after 3 the application still runs, after 8 it
  // has ended.
  frames(3);
  EXPECT_FALSE(engine::Director::instance().has_ended());
  frames(5);
  EXPECT_TRUE(engine::Director::instance().has_ended());
  EXPECT_FALSE(engine::SpriteFrameCache::instance().is_sheet_loaded("gfx/mainpopup.plist"));
}

}  // namespace
