// Draws the game screen of each mode off screen, as the window would, and
// keeps the pictures for a person to look at (<build>/tests/screens/game_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../board/test_peers.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/sdl/sdl_backend.h"
#include "hud/hud.h"
#include "hud_fixture.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"

namespace {

class GameScreenPicture : public HudTest {
 protected:
  GameScreenPicture(int width = 720, int height = 1280) : width_(width), height_(height) {}
  void SetUp() override {
    backend_ = engine::SdlBackend::create_offscreen(width_, height_);
    ASSERT_NE(backend_, nullptr);
    HudTest::SetUp();
    engine::Director::instance().set_backend(backend_.get());
  }
  void TearDown() override {
    HudTest::TearDown();
    backend_.reset();
  }
  // Two frames (the first lays out, the second draws settled), then the picture.
  void shoot(const std::string& name) {
    engine::Director::instance().step_frame();
    engine::Director::instance().step_frame();
    // Beside the build's other test output, whatever folder the tests run in.
    const std::filesystem::path folder = std::filesystem::path(TESS_ASSET_DIR).parent_path() / "tests" / "screens";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    ASSERT_TRUE(backend_->save_screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 40000u) << "a whole screen, not a blank";
  }
  int width_, height_;
  std::unique_ptr<engine::SdlBackend> backend_;
};

// A window of another shape: the design is stretched over it, nothing moves.
class ResizedGameScreenPicture : public GameScreenPicture {
 protected:
  ResizedGameScreenPicture() : GameScreenPicture(480, 960) {}
};

// A board with holes, a pass cell and notches, so the frame shows inner, outer and
// touching corners.
StageBytes shaped_stage() {
  StageBytes stage;
  for (int y = 7; y <= 9; ++y) stage.cell(0, y) = stage.cell(8, y) = 'Q';
  stage.cell(4, 5) = 'Q';
  stage.cell(4, 4) = 'R';
  stage.cell(3, 9) = stage.cell(5, 9) = 'Q';
  stage.cell(2, 1) = stage.cell(6, 1) = 'Q';
  stage.cell(1, 4) = stage.cell(2, 3) = 'Q';  // two holes touching at one corner
  stage.cell(1, 1) = 31;
  stage.overlay(7, 3) = 63;
  stage.bytes[262] = 3;
  stage.bytes[263] = 25;
  stage.bytes[261] = 23;
  return stage;
}

TEST_F(GameScreenPicture, StageMode) {
  ex_nItem[0] = 7;
  ex_nItem[1] = 0;
  ex_nItem[2] = 12;
  for (int s = 0; s < 40; ++s) ex_cProb[s] = 3;
  ex_cProb[40] = kProbCurrent;
  ex_cProb[25] = kProbLocked;  // the syringe shows its lock
  ASSERT_NE(build(shaped_stage()), nullptr);
  Hud::view_bar_region(layer->hud().gauge_fill(), "ui_gage01.webp", 476, 120, 30);
  layer->hud().view_gauge_star(0);
  shoot("game_stage.png");
}

TEST_F(ResizedGameScreenPicture, StageMode) {
  ASSERT_NE(build(shaped_stage()), nullptr);
  EXPECT_FLOAT_EQ(layer->board().visible_size()[0], 720);
  EXPECT_FLOAT_EQ(layer->board().visible_size()[1], 1280);
  shoot("game_stage_480x960.png");
}

// The pre-built frames shown over the board, as the popups will open them.
TEST_F(GameScreenPicture, PopupFramesOverTheBoard) {
  ASSERT_NE(build(), nullptr);
  layer->hud().dim_layer()->set_visible(true);
  layer->popups().pause_popup()->set_visible(true);
  layer->hud().clear_banner()->set_visible(true);
  layer->hud().clear_title()->set_visible(true);
  shoot("game_popup_frames.png");
}

TEST_F(GameScreenPicture, ResultPanel) {
  ASSERT_NE(build(), nullptr);
  layer->hud().dim_layer()->set_visible(true);
  layer->popups().result_popup()->set_visible(true);
  shoot("game_result_panel.png");
}

// The results of the two other modes, with their figures.
TEST_F(GameScreenPicture, ChallengeResult) {
  ex_cPlaytype = play_type::challenge;
  ASSERT_NE(build(), nullptr);
  ex_nArcdScore = 3000;
  layer->score_goals().set_score(12345);
  layer->popups().view_result();
  shoot("game_result_challenge.png");
}

TEST_F(GameScreenPicture, VersusResult) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  layer->turn().enter_result();
  layer->score_goals().set_score(2540);
  VersusTestPeer::set_versus_time(layer->versus(), 3725.9f);
  layer->popups().view_result();
  shoot("game_result_versus.png");
}

// A packaged stage with warps and pass cells, as the player meets it.
TEST_F(GameScreenPicture, PackagedStageWithWarps) {
  std::ifstream in(std::string(TESS_ASSET_DIR) + "/data/map0021.dat", std::ios::binary);
  if (!in) GTEST_SKIP() << "the packaged stages are not built";
  StageBytes stage;
  stage.bytes.assign(std::istreambuf_iterator<char>(in), {});
  ex_nProbIdx = 20;
  for (int s = 0; s < 20; ++s) ex_cProb[s] = 3;
  ex_cProb[20] = kProbCurrent;
  ASSERT_NE(build(stage), nullptr);
  shoot("game_stage_warps.png");
}

TEST_F(GameScreenPicture, ChallengeMode) {
  ex_cPlaytype = play_type::challenge;
  ex_nArcdScore = 12840;
  ASSERT_NE(build(), nullptr);
  layer->score_goals().set_score(3560);
  layer->hud().view_arcd_cur_score();
  shoot("game_challenge.png");
}

TEST_F(GameScreenPicture, VersusMode) {
  ex_cPlaytype = play_type::versus;
  std::snprintf(ex_szPlayer1Flag, sizeof ex_szPlayer1Flag, "KR");
  std::snprintf(ex_szPlayer2Flag, sizeof ex_szPlayer2Flag, "BR");
  ex_nItem[3] = 0;
  for (int s = 0; s < 40; ++s) ex_cProb[s] = 3;
  ASSERT_NE(build(), nullptr);
  layer->hud().gauge_fill()->set_visible(true);
  Hud::view_bar_region(layer->hud().gauge_fill(), "multi_gage.webp", 360 - 185 - 106, 130, 30);
  layer->hud().gauge_fill_opp()->set_visible(true);
  Hud::view_bar_region(layer->hud().gauge_fill_opp(), "multi_gage.webp", 360 + 185 - 106, 60, 30);
  shoot("game_versus.png");
}

TEST_F(GameScreenPicture, VersusWaitingForAMatch) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  layer->versus().versus_new_match();
  for (int i = 0; i < 240; ++i) engine::Director::instance().step_frame();  // 40 % of the wait
  shoot("game_versus_waiting.png");
}

}  // namespace
