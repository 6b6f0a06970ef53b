// The HUD built with the layer: the pictures of each mode, the booster locks,
// the goal icon, the flags, the gauge marks and the hidden popups.
#include <gtest/gtest.h>

#include "autoplay/auto_player.h"
#include "boosters/boosters.h"
#include "engine/menu.h"
#include "hud/hud.h"
#include "hud_fixture.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"

namespace {

using HudBuild = HudTest;

// Two rules are crossed here: progress decides in every mode, and in mode 2 an empty stock locks
// as well. Unlock stages count from 1 while the progress index counts from 0, so index 12 is stage
// 13 and opens boosters 0 and 1 but not booster 2, which waits for stage 20.
TEST_F(HudBuild, BoostersLockByProgressAndInVersusModeByAnEmptyStock) {
  // Each booster opens once its unlock stage (8, 13, 20, 26, 31) is reached.
  struct Case {
    int8_t play_type;
    int current;  // index of the first stage not yet cleared
    int16_t stock;
    bool locked[5];
  };
  // The rows sit on the edges of the rule. Index 25 is stage 26, just enough for booster 3, while
  // booster 4 stays shut; index 11 is stage 12, one short of booster 1.
  const Case cases[] = {
      {0, 0, 2, {true, true, true, true, true}},       {0, 12, 2, {false, false, true, true, true}},
      {0, 40, 0, {false, false, false, false, false}},  // outside versus the count never locks
      {1, 25, 0, {false, false, false, false, true}},  {2, 40, 0, {true, true, true, true, true}},
      {2, 40, 1, {false, false, false, false, false}}, {2, 11, 1, {false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.play_type) + ", at stage index " + std::to_string(c.current) + ", stock " +
                 std::to_string(c.stock));
    // Without this reset the progress of an earlier row would remain. After the row at index 40,
    // the row at index 25 rewrites only entries 0 to 25, so stage 31 would still count as cleared
    // and booster 4 would wrongly open.
    reset_globals();
    // The chosen stage stays the same in all rows, which shows that the locks follow the progress
    // marks and not the stage being played.
    ex_nProbIdx = 40;
    ex_cPlaytype = c.play_type;
    for (int s = 0; s < c.current; ++s) ex_cProb[s] = 3;
    ex_cProb[c.current] = kProbCurrent;
    for (auto& n : ex_nItem) n = c.stock;
    ASSERT_NE(build(), nullptr);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Boosters::is_item_locked(i), c.locked[i]) << "booster " << i;
      engine::MenuItemSprite* button = layer->hud().item_buttons()[i];
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->tag(), i + 1);
      EXPECT_EQ(button->is_enabled(), !c.locked[i]) << "booster " << i;
      // The child tagged 207 is the lock mark. It must be present exactly when the button is
      // disabled, so that the picture and the behaviour agree.
      EXPECT_EQ(button->get_child_by_tag(207) != nullptr, c.locked[i]) << "booster " << i;
    }
    layer->remove_from_parent();
  }
}

TEST_F(HudBuild, TheMenuHoldsPauseBoostersAndTheAutomaticSwitch) {
  ASSERT_NE(build(), nullptr);
  ASSERT_NE(layer->hud().hud_menu(), nullptr);
  std::vector<int> tags;
  for (engine::Node* item : layer->hud().hud_menu()->children()) tags.push_back(item->tag());
  // The comparison covers order and number as well as the tags, so adding or moving a menu item
  // means updating this list.
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 38, 39}));
  EXPECT_FALSE(layer->hud().auto_on_btn()->is_visible());
  EXPECT_TRUE(layer->hud().auto_off_btn()->is_visible());
  EXPECT_FLOAT_EQ(layer->hud().auto_on_btn()->position_x(), 720 - 45);
  EXPECT_FLOAT_EQ(layer->hud().auto_on_btn()->position_y(), 1280 - 173);
  // Boosters stand 116 apart starting at 190, which puts the fifth at 654.
  EXPECT_FLOAT_EQ(layer->hud().item_buttons()[4]->position_x(), 190 + 116 * 4);
  EXPECT_EQ(layer->auto_player().auto_on(), 0);
  // Step 0 and booster 0 are both real values, so the idle state needs markers outside their
  // ranges: 0xFF and -1.
  EXPECT_EQ(layer->tutorial().tutorial_step(), 0xFF);
  EXPECT_EQ(layer->boosters().active_item(), -1);
}

TEST_F(HudBuild, GoalIconFollowsTheGoalKind) {
  struct Case {
    int8_t goal;
    const char* icon;
  };
  const Case cases[] = {
      {1, "jewelry_red.webp"},
      {6, "jewelry_orange.webp"},
      {7, "block_zombill.webp"},
      {12, "block_zomson.webp"},
      {13, "can_02.webp"},
      {21, "dice_w_01.webp"},
      {27, "dice_o_01.webp"},
      {28, "ring_09.webp"},
      {31, "ice.webp"},
      {41, "missile_d.webp"},
      {43, "bomb.webp"},
      {44, "marble_rainbow.webp"},
      {61, "spider1.webp"},
      {63, "bubble.webp"},
      {14, nullptr},
      {42, nullptr},
      {45, nullptr},
      {62, nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    const char* icon = Hud::goal_icon_frame(c.goal);
    // EXPECT_STREQ compares the text and accepts two null pointers as equal, which the kinds
    // without an icon rely on. The cast makes a failure print the goal as a number, not as a
    // character.
    EXPECT_STREQ(icon, c.icon) << int(c.goal);
  }
  // One kind with an icon and one without are built in full, because the HUD has to work with a
  // null goal icon too.
  for (int8_t goal : {28, 62}) {
    StageBytes stage;
    stage.bytes[262] = static_cast<uint8_t>(goal);
    ASSERT_NE(build(stage), nullptr);
    if (goal == 62) {
      EXPECT_EQ(layer->hud().goal_icon(), nullptr);
      layer->hud().view_top_ui(false);  // copes with the missing icon
    } else {
      ASSERT_NE(layer->hud().goal_icon(), nullptr);
      EXPECT_EQ(frame_of(layer->hud().goal_icon()), "ring_09.webp");
      EXPECT_FLOAT_EQ(layer->hud().goal_icon()->scale_x(), 0.5f);
      EXPECT_FLOAT_EQ(layer->hud().goal_icon()->scale_y(), 0.56f);
      EXPECT_FLOAT_EQ(layer->hud().goal_icon()->position_x(), 140);
      EXPECT_FLOAT_EQ(layer->hud().goal_icon()->position_y(), 1280 - 250);
    }
    layer->remove_from_parent();
  }
}

// Bytes 292 and 293 of the stage hold the percentages of the first two stars. The gauge is 176
// wide from x 476, so 25 % falls at 44 and 50 % at 88; the third star stands at the full width.
TEST_F(HudBuild, StarMarksAndTicksStandAtTheStagePercentages) {
  StageBytes stage;
  stage.bytes[292] = 25;
  stage.bytes[293] = 50;
  ASSERT_NE(build(stage), nullptr);
  const float xs[3] = {476 + 44, 476 + 88, 476 + 176};
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(layer->hud().gauge_stars()[k], nullptr);
    EXPECT_EQ(frame_of(layer->hud().gauge_stars()[k]), "star_mini01.webp");
    EXPECT_EQ(layer->hud().gauge_stars()[k]->tag(), 204);
    EXPECT_EQ(layer->hud().gauge_stars()[k]->local_z_order(), 5);
    EXPECT_FLOAT_EQ(layer->hud().gauge_stars()[k]->position_x(), xs[k]);
    EXPECT_FLOAT_EQ(layer->hud().gauge_stars()[k]->position_y(), 1280 - 272);
  }
  EXPECT_FLOAT_EQ(layer->hud().gauge_tick1()->position_x(), xs[0]);
  EXPECT_FLOAT_EQ(layer->hud().gauge_tick2()->position_x(), xs[1]);
  EXPECT_FLOAT_EQ(layer->hud().gauge_tick2()->content_size().width, 1);
  EXPECT_FLOAT_EQ(layer->hud().gauge_tick2()->content_size().height, 28);

  // A reached star takes its picture at the same place; a second set-up starts over.
  layer->hud().view_gauge_star(1);
  EXPECT_EQ(frame_of(layer->hud().gauge_stars()[1]), "star_mini02.webp");
  EXPECT_EQ(layer->hud().gauge_stars()[1]->tag(), 206);
  EXPECT_FLOAT_EQ(layer->hud().gauge_stars()[1]->position_x(), xs[1]);
  layer->hud().create_hud_marks();
  EXPECT_EQ(layer->hud().gauge_stars()[1]->tag(), 204);
  // Exactly three proves that the second set-up removed the earlier stars; leftovers under the new
  // ones would raise the count.
  EXPECT_EQ(sprites_at_z(5, [](const std::string& n) { return n.rfind("star_mini", 0) == 0; }).size(), 3u);
}

TEST_F(HudBuild, GaugeFillsGrowFromAFixedLeftEdge) {
  ASSERT_NE(build(), nullptr);
  engine::Sprite* fill = layer->hud().gauge_fill();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->content_size().width, 0) << "a new board's score is 0";
  // The last width goes past the picture's 176 and must be cut to it, while the others are shown
  // as given.
  for (float width : {10.0f, 88.0f, 176.0f, 300.0f}) {
    Hud::view_bar_region(fill, "ui_gage01.webp", 476, width, 30);
    const float shown = std::min(width, 176.0f);
    EXPECT_FLOAT_EQ(fill->content_size().width, shown);
    EXPECT_FLOAT_EQ(fill->content_size().height, 30);
    // The left edge must not move as the width changes: a fill of 88 spans 476 to 564.
    EXPECT_FLOAT_EQ(fill->bounding_box().x, 476) << width;
  }
}

TEST_F(HudBuild, ChallengeAndVersusGaugesStartFullAndEmpty) {
  // The mode has to be set before build(), because the HUD is made together with the layer.
  ex_cPlaytype = play_type::challenge;
  ASSERT_NE(build(), nullptr);
  EXPECT_FLOAT_EQ(layer->hud().gauge_fill()->content_size().width, 420);
  // The bar is 420 wide around x 440, so its left edge is at 230.
  EXPECT_FLOAT_EQ(layer->hud().gauge_fill()->bounding_box().x, 360 + 80 - 210);
  EXPECT_EQ(sprites_at_z(5, [](const std::string& n) { return n == "arcade_gage02.webp"; }).size(), 14u);
  ASSERT_NE(layer->hud().arcd_best_digits()[0], nullptr);
  EXPECT_EQ(frame_of(layer->hud().arcd_cur_digits()[0]), "num_move0.webp");
  layer->remove_from_parent();

  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  for (engine::Sprite* bar : {layer->hud().gauge_fill(), layer->hud().gauge_fill_opp()}) {
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->is_visible());
    EXPECT_FLOAT_EQ(bar->content_size().width, 0);
  }
  // Even at width 0 each bar already sits at its own left edge, 69 and 439, ready to grow from
  // there.
  EXPECT_FLOAT_EQ(layer->hud().gauge_fill()->bounding_box().x, 360 - 185 - 106);
  EXPECT_FLOAT_EQ(layer->hud().gauge_fill_opp()->bounding_box().x, 360 + 185 - 106);
  // Versus mode has no star marks, so code that handles the stars must expect null entries here.
  EXPECT_EQ(layer->hud().gauge_stars()[0], nullptr);
}

TEST_F(HudBuild, FlagsFallBackToNoFlag) {
  const std::string none = engine::FileUtils::instance().full_path_for_filename("flag/none.webp");
  // This check comes first because the fallback comparisons below would prove little if the name
  // came back unresolved.
  EXPECT_NE(none, "flag/none.webp") << "the generated assets hold the no-flag picture";
  EXPECT_EQ(Hud::flag_picture(""), none);
  EXPECT_EQ(Hud::flag_picture("XQ"), none);
  EXPECT_EQ(Hud::flag_picture("KR"), engine::FileUtils::instance().full_path_for_filename("flag/KR.webp"));
  EXPECT_NE(Hud::flag_picture("KR"), none);
}

TEST_F(HudBuild, TopUiHidesAndShowsTheStageBlockTogether) {
  ASSERT_NE(build(), nullptr);
  layer->hud().view_top_ui(false);
  // The nodes are gathered once and checked again after the block is shown, so view_top_ui must
  // switch these same nodes and not build new ones.
  std::vector<engine::Node*> block = {
      layer->hud().top_character(), layer->hud().gauge_back(),  layer->hud().goal_icon(),   layer->hud().goal_panel(),
      layer->hud().gauge_tick1(),   layer->hud().moves_panel(), layer->hud().gauge_tick2(), layer->hud().gauge_fill()};
  for (auto* s : layer->hud().gauge_stars()) block.push_back(s);
  // Digit slots a short number doesn't use are null, and they are skipped because the loop below
  // asserts that each node exists.
  for (auto* d : layer->hud().move_digits())
    if (d) block.push_back(d);
  for (auto* d : layer->hud().goal_digits())
    if (d) block.push_back(d);
  for (engine::Node* node : block) {
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->is_visible());
  }
  EXPECT_TRUE(layer->hud().top_bar()->is_visible()) << "the bar itself stays";
  layer->hud().view_top_ui(true);
  for (engine::Node* node : block) EXPECT_TRUE(node->is_visible());
}

TEST_F(HudBuild, PopupsWaitHiddenAboveTheDimPicture) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  ASSERT_NE(layer->hud().dim_layer(), nullptr);
  EXPECT_EQ(layer->hud().dim_layer()->local_z_order(), 2000);
  EXPECT_EQ(layer->hud().dim_layer()->opacity(), 204);
  EXPECT_FLOAT_EQ(layer->hud().dim_layer()->bounding_box().width, 720);
  EXPECT_FLOAT_EQ(layer->hud().dim_layer()->bounding_box().height, 1280);
  ASSERT_NE(layer->popups().pause_popup(), nullptr);
  EXPECT_FLOAT_EQ(layer->popups().pause_popup()->content_size().height, 436) << "no retry button in versus mode";
  // The element type is spelled out because the list mixes pointers to different node classes,
  // from which no common type can be deduced.
  for (engine::Node* popup : std::initializer_list<engine::Node*>{
           layer->hud().dim_layer(), layer->popups().pause_popup(), layer->popups().exit_popup(),
           layer->popups().itembuy_popup(), layer->boosters().syringe_popup(), layer->popups().shop_popup(),
           layer->popups().result_popup(), layer->hud().clear_banner(), layer->hud().clear_title()}) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->is_visible());
    // The comparison counts as 1 for the dim picture and 0 otherwise, so the dim picture may sit
    // at 2000 while each popup needs at least 2001 to be drawn above it.
    EXPECT_GE(popup->local_z_order(), 2001 - (popup == layer->hud().dim_layer()));
  }
  EXPECT_FLOAT_EQ(layer->popups().result_popup()->position_y(), 640 - 50);
}

}  // namespace
