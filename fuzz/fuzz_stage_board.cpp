// A stage file of any bytes played by the game: the set-up builds a board
// that comes to rest and holds together, and every move after it leaves a
// board at rest without a hole the board would fill (cells that start empty
// are the designer's: `stage check` names them, the first move fills them).
// The input is the 300 bytes, then pairs of bytes naming cells to tap.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "board/game_layer.h"
#include "board/invariants.h"
#include "board/turn.h"
#include "cli/scenario_runner.h"
#include "cli/stage_text.h"
#include "effects/score_goals.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "fuzz_assets.h"
#include "fuzz_support.h"

namespace {

constexpr int64_t kRestLimit = 3000;  // frames: a board at rest long before this
constexpr size_t kMaxTaps = 8;

ScenarioRunner& runner() {
  static std::ostringstream out, err;
  static ScenarioRunner* r = [] {
    engine::FileUtils::instance().set_assets_root(fuzz::assets_dir());
    ScenarioOptions options;
    options.assets_dir = fuzz::assets_dir();
    auto* made = new ScenarioRunner(options, out, err);
    if (!made->execute("mode stage", "fuzz", 1) || !made->execute("index 0", "fuzz", 2) ||
        !made->execute("progress 3", "fuzz", 3))
      fuzz::broken("no game session");
    return made;
  }();
  out.str("");
  err.str("");
  return *r;
}

void settle_and_check(ScenarioRunner& r, const char* after, bool after_a_move) {
  r.settle(kRestLimit);
  GameLayer* layer = r.game_layer();
  if (!layer) return;  // the game went back: the file built no board
  const std::string faults = check_board_invariants(*layer, after_a_move);
  if (!faults.empty()) {
    std::fprintf(stderr, "fuzz: after %s: %s\n", after, faults.c_str());
    std::abort();
  }
  if (!board_at_rest(*layer)) {
    std::fprintf(stderr, "fuzz: after %s the board is still moving after %lld frames\n", after,
                 static_cast<long long>(kRestLimit));
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < static_cast<size_t>(stage::kFileSize)) return 0;
  ScenarioRunner& r = runner();
  // The set-up seeds the random draws from the clock: the same input, the same board.
  engine::clock::set_fixed(1000000);
  stage::Bytes bytes;
  std::memcpy(bytes.data(), data, stage::kFileSize);
  r.use_stage(bytes);
  if (!r.start()) return 0;
  settle_and_check(r, "the set-up", false);
  for (size_t i = stage::kFileSize; i + 1 < size && (i - stage::kFileSize) / 2 < kMaxTaps; i += 2) {
    const int x = data[i] % 9, y = 1 + data[i + 1] % 9;
    const std::string tap = "tap " + std::to_string(x) + " " + std::to_string(y);
    GameLayer* layer = r.game_layer();
    if (!layer || layer->turn().game_state() != turn::play) break;
    const int8_t moves = layer->score_goals().moves_left();
    if (!r.execute(tap, "fuzz", 4)) break;
    layer = r.game_layer();
    settle_and_check(r, tap.c_str(), layer && layer->score_goals().moves_left() != moves);
  }
  return 0;
}
