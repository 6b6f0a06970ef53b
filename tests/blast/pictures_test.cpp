// Pictures of a stage as a player sees it, drawn off screen and kept for a
// person to look at (tests/blast/screens/): mid-fall, at rest, the clear
// animation of a won stage and the result after it.
#include <filesystem>

#include "blast_fixture.h"
#include "board/turn.h"
#include "engine/sdl/sdl_backend.h"

namespace {

class PicturesTest : public BlastTest {
 protected:
  void SetUp() override {
    BlastTest::SetUp();
    backend_ = engine::SdlBackend::create_offscreen(720, 1280);
    ASSERT_NE(backend_, nullptr);
    engine::Director::instance().set_backend(backend_.get());
    std::filesystem::create_directories("screens");
  }
  void TearDown() override {
    engine::Director::instance().reset();
    BlastTest::TearDown();
  }
  void picture(const std::string& name) {
    const std::string path = "screens/" + name + ".png";
    ASSERT_TRUE(backend_->save_screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << path << " looks blank";
  }
  std::unique_ptr<engine::SdlBackend> backend_;
};

TEST_F(PicturesTest, AStageMidFallAtRestAndWon) {
  StageBytes stage = quiet_stage();
  for (int y = 2; y <= 6; ++y) stage.cell(4, y) = 6;  // a column of five: it previews a missile
  for (int y = 5; y <= 8; ++y) stage.cell(6, y) = 6;  // four: a plain blast
  for (int x = 0; x < 3; ++x) stage.cell(x, 8) = 3;
  stage.cell(7, 3) = 43, stage.cell(8, 3) = 41;  // two specials side by side, highlighted
  stage.bytes[262] = 3;                          // yellow
  stage.bytes[263] = 3;
  ASSERT_NE(build(stage), nullptr);
  frames(2);
  picture("blast_start");

  tap(6, 6);
  frames(5);
  picture("blast_mid_fall");
  ASSERT_TRUE(settle());
  tap(4, 4);
  frames(6);
  picture("blast_merge");
  ASSERT_TRUE(settle());
  picture("blast_settled");

  tap(1, 8);  // the last three yellow jewels: the stage is won
  ASSERT_EQ(layer->turn().game_state(), 1);
  frames(4);
  picture("blast_goal_flight");
  for (int i = 0; i < 1000 && layer->turn().game_state() != turn::clear_animation; ++i) frames(1);
  frames(25);
  picture("blast_clear");
  for (int i = 0; i < 1000 && ex_cPopup != popup_id::result; ++i) frames(1);
  frames(2);
  picture("blast_result");
}

}  // namespace
