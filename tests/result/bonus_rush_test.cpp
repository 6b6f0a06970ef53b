// The end-of-stage bonus cut short by a tap or Enter ends exactly as the bonus
// left to play does: the same board of specials fired, score, stars, progress,
// gold and boosters, and the same bytes in every save file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/scenario_runner.h"

namespace {

namespace fs = std::filesystem;

struct Ending {
  nlohmann::ordered_json dump;
  std::map<std::string, std::string> files;  // save file name -> its bytes
  int64_t frames = 0;
};

// Stage 21 with twelve moves; the winning tap leaves eleven for the bonus.
// `cut` is the script's way of cutting the bonus short (empty: none), after
// `wait` frames of it.
Ending play(const std::string& cut, int wait, const std::string& tag) {
  const fs::path data = fs::temp_directory_path() / ("tess-bonus-rush-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(data);
  std::stringstream script;
  script << "data " << data.string() << "\nstage bonus12.txt\nclock 1000007\nprogress";
  for (int i = 0; i < 20; ++i) script << " 0";
  script << " 4\nindex 20\ngold 7\nstart\ntap 1 1\nframes " << wait << "\n";
  if (!cut.empty()) script << cut << "\nframes 1\nexpect ex_cPopup 14\n";
  // Long enough for the bonus left alone, then the result's stars.
  script << "frames 4000\nexpect ex_cPopup 14\n";
  ScenarioOptions options;
  options.assets_dir = TESS_ASSET_DIR;
  options.script_dir = std::string(TESS_SOURCE_DIR) + "/tests/result/scenarios";
  std::ostringstream out, err;
  Ending ending;
  {
    ScenarioRunner runner(options, out, err);
    EXPECT_EQ(runner.run(script, tag + ".scn"), 0) << err.str();
    ending.dump = runner.dump();
    ending.frames = ending.dump.value("frames", int64_t{0});
    ending.dump.erase("frames");  // the runner's own count of the frames it stepped
  }
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() != ".dat") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    ending.files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  fs::remove_all(data);
  return ending;
}

TEST(BonusRush, ATapOrEnterDuringTheBonusEndsAsTheBonusLeftAlone) {
  const Ending alone = play("", 10, "alone");
  ASSERT_EQ(alone.dump["ex_cPopup"], 14);
  EXPECT_GT(alone.dump["score"].get<int>(), 150) << "the eleven moves left made specials that scored";
  EXPECT_FALSE(alone.files.empty());
  struct Case {
    const char* cut;
    int wait;  // frames after the winning tap
  };
  // Before the clear animation, while moves become specials, while they fire.
  for (const Case& c : {Case{"tap 4 5", 10}, Case{"key enter", 200}, Case{"tap 0 9", 260}, Case{"key space", 330}}) {
    SCOPED_TRACE(std::string(c.cut) + " after " + std::to_string(c.wait));
    const Ending cut = play(c.cut, c.wait, "cut");
    EXPECT_EQ(cut.dump, alone.dump);
    EXPECT_EQ(cut.files, alone.files);
  }
}

}  // namespace
