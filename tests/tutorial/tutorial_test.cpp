// What the scenarios cannot see: the HUD pieces a step lifts go back to their
// bands, the tutorial's nodes leave the layer, and the automatic player is held
// to the lifted cells like the finger.
#include "screens/tutorial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../board/game_scene_fixture.h"
#include "../board/test_peers.h"
#include "autoplay/auto_player.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "screens/game_popups.h"

namespace {

class TutorialTest : public GameSceneTest {
 protected:
  // The packaged stage `index` on its first play.
  GameLayer* build_packaged(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/data/map%04d.dat", index + 1);
    std::ifstream in(std::string(TESS_ASSET_DIR) + name, std::ios::binary);
    StageBytes stage;
    stage.bytes.assign(std::istreambuf_iterator<char>(in), {});
    for (int i = 0; i < index; ++i) ex_cProb[i] = 3;
    ex_cProb[index] = kProbCurrent;
    ex_nProbIdx = static_cast<int16_t>(index);
    return build_layer(stage);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step_frame();
  }
};

TEST_F(TutorialTest, TheMovesHintPutsTheMovesPanelBackAndTheEndLeavesNothingBehind) {
  ASSERT_NE(build_packaged(0), nullptr);
  EXPECT_FALSE(layer->popups().touch_listener()->is_enabled()) << "the introduction is seen before it can be dismissed";
  ASSERT_NE(layer->tutorial().tutorial_spine(), nullptr);
  EXPECT_NE(layer->get_child_by_tag(game_tag::tutorial_goal), nullptr);
  // Straight to the moves hint.
  TutorialTestPeer::set_tutorial_sub(layer->tutorial(), 4);
  layer->tutorial().cb_tutorialTimer(0);
  EXPECT_EQ(layer->hud().moves_panel()->local_z_order(), zorder::raised);
  EXPECT_EQ(layer->hud().move_digits()[1]->local_z_order(), zorder::raised_front);
  EXPECT_EQ(layer->tutorial().tutorial_text_index(), 2);

  EXPECT_TRUE(layer->tutorial().tutorial_touch_begin_proc());
  EXPECT_TRUE(layer->tutorial().tutorial_touch_end_proc());
  EXPECT_EQ(layer->tutorial().tutorial_step(), tutorial::none);
  EXPECT_EQ(layer->hud().moves_panel()->local_z_order(), zorder::hud);
  EXPECT_EQ(layer->hud().move_digits()[1]->local_z_order(), zorder::hud_front);
  EXPECT_EQ(layer->get_child_by_tag(game_tag::tutorial_goal), nullptr);
  EXPECT_EQ(layer->tutorial().tutorial_spine(), nullptr);
  EXPECT_EQ(layer->tutorial().tutorial_box(), nullptr);
  EXPECT_FALSE(layer->hud().dim_layer()->is_visible());
  EXPECT_TRUE(layer->hud().hud_menu()->is_enabled());
  // Only the pre-built popups remain above the dim layer, all hidden.
  for (engine::Node* child : layer->children())
    if (child->local_z_order() > zorder::dim) EXPECT_FALSE(child->is_visible());
}

TEST_F(TutorialTest, TheAutomaticPlayerTapsOnlyLiftedCells) {
  ASSERT_NE(build_packaged(1), nullptr);
  ASSERT_EQ(layer->tutorial().tutorial_step(), tutorial::missile);
  frames(2);
  EXPECT_FALSE(layer->auto_player().ai_touch_begin(3, 5)) << "a dimmed group";
  EXPECT_FALSE(layer->auto_player().ai_touch_begin(1, 6)) << "a dimmed lone jewel";
  EXPECT_TRUE(layer->auto_player().ai_touch_begin(4, 6)) << "the lifted row";
  layer->auto_player().ai_touch_end();
  EXPECT_EQ(layer->tutorial().tutorial_sub(), 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 19);
}

TEST_F(TutorialTest, EveryIntroductionShowsItsSentenceAndIllustration) {
  // A replay after one star shows the introduction of each stage index that has one.
  const std::pair<int, int> intros[] = {{5, 8}, {11, 9}, {21, 10}};
  for (auto [index, text] : intros) {
    SCOPED_TRACE(index);
    ASSERT_NE(build_packaged(index), nullptr);
    layer->tutorial().tutorial_end_proc();
    ex_cProb[index] = 1;
    layer->tutorial().tutorial_start_proc();
    EXPECT_EQ(layer->tutorial().tutorial_step(), index);
    EXPECT_EQ(layer->tutorial().tutorial_text_index(), text);
    EXPECT_NE(layer->tutorial().tutorial_spine(), nullptr);
    EXPECT_TRUE(layer->hud().dim_layer()->is_visible());
    EXPECT_FALSE(layer->hud().hud_menu()->is_enabled());
    layer->remove_from_parent();
    frames(1);
  }
}

}  // namespace
