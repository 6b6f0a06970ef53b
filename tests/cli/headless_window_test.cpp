// A headless run draws nothing, yet plays exactly the game the window plays:
// the same script, run headless and on the off-screen window backend, gives
// the same dumps frame for frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/scenario_runner.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_backend.h"
#include "engine/sdl/sdl_backend.h"

namespace {

// Stage 10 (specials on the board) played by the automatic player, with a
// player's taps and the switch in between, dumped along the way.
constexpr const char* kScript = R"(clock 1234567
index 9
progress 1 1 1 1 1 1 1 1 1 4
start
tap 4 1
settle
dump
auto on
frames 600
dump
auto off
tap 2 2
frames 60
dump
auto on
frames 900
dump
)";

std::string play(engine::Backend* backend) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  ScenarioOptions options;
  options.backend = backend;
  std::ostringstream out, err;
  std::istringstream script(kScript);
  {
    ScenarioRunner runner(options, out, err);
    EXPECT_EQ(runner.run(script, "script"), 0) << err.str();
    if (!backend) {
      EXPECT_EQ(engine::Director::instance().headless_backend().frames_drawn(), 0) << "nothing is drawn";
    }
  }
  return out.str();
}

TEST(HeadlessWindow, TheSameScriptGivesTheSameDumpsHeadlessAndInTheWindowBackend) {
  const std::string headless = play(nullptr);
  // A small surface draws the same scene (stretched to fit) in a fraction of the time.
  auto window = engine::SdlBackend::create_offscreen(144, 256);
  ASSERT_NE(window, nullptr);
  const std::string drawn = play(window.get());
  ASSERT_FALSE(headless.empty());
  EXPECT_EQ(headless, drawn);
  // The last dump is the last line (a dump holds objects of its own).
  const std::string body = headless.substr(0, headless.find_last_not_of('\n') + 1);
  const std::string last = body.substr(body.rfind('\n') + 1);
  EXPECT_GT(nlohmann::json::parse(last)["turns"].get<int>(), 3) << "the automatic player played";
}

}  // namespace
