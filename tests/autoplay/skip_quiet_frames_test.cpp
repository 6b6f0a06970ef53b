// Headless plays pass the frames in which nothing can happen at once. A play
// must not notice: 200 stages spread over the whole set (and the challenge)
// played with and without skipping give the same log, turn by turn, down to
// the frame count.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "autoplay/auto_player.h"
#include "autoplay/auto_run.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "engine/director.h"

namespace {

std::string play_log(int8_t play_type, int16_t stage_index, int64_t clock, bool skip) {
  std::ostringstream log;
  AutoRunOptions options;
  options.play_type = play_type;
  options.stage_index = stage_index;
  options.clock_seconds = clock;
  options.skip_quiet_frames = skip;
  const int64_t start = engine::Director::instance().frame_count();
  options.on_turn = [&log, start](GameLayer& layer, const AutoTurn& t) {
    log << "turn " << t.turn << " tap " << int{t.x} << ' ' << int{t.y} << " made " << int{t.made} << " score "
        << t.score << " moves " << int{t.moves_left} << " goal " << int{t.goal_left} << " settled " << t.settled
        << " frame " << engine::Director::instance().frame_count() - start << " ai "
        << int{layer.auto_player().ai_phase()} << ' ' << layer.auto_player().ai_timer() << " hint "
        << layer.hint_shuffle().hint_counter() << '\n';
  };
  const AutoRunResult r = auto_run_stage(options);
  log << "end built " << r.built << " won " << r.won << " stuck " << r.stuck << " score " << r.score << " stars "
      << int{r.stars} << " turns " << r.turns << " frames " << r.frames << '\n';
  return log.str();
}

TEST(SkipQuietFrames, TwoHundredStagesPlayTheSameWithAndWithoutSkipping) {
  const std::string saves = (std::filesystem::temp_directory_path() / "tess-skip-quiet-test").string();
  ASSERT_TRUE(auto_run_prepare(TESS_ASSET_DIR, saves));
  for (int i = 0; i < 200; ++i) {
    const auto stage_index = static_cast<int16_t>(25 * i);
    const int64_t clock = 1000003 + 7919 * i;
    const std::string stepped = play_log(0, stage_index, clock, false);
    const std::string skipped = play_log(0, stage_index, clock, true);
    ASSERT_EQ(stepped, skipped) << "stage " << stage_index + 1;
    ASSERT_NE(stepped.find("end built 1"), std::string::npos) << "stage " << stage_index + 1;
  }
  EXPECT_EQ(play_log(1, 0, 1234567, false), play_log(1, 0, 1234567, true)) << "the challenge";
  engine::Director::instance().reset();
  std::error_code ec;
  std::filesystem::remove_all(saves, ec);
}

}  // namespace
