// Figures of the blast engine: one frame of a full board falling and
// refilling, one grouping pass, and whole stages played headless from a fixed
// list of taps (simulated seconds per wall-clock second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"

namespace {

// A packaged stage, played as the menu would start it; null when it is missing.
GameLayer* start_stage(int16_t index) {
  reset_globals();
  auto& director = engine::Director::instance();
  director.reset();
  engine::clock::set_fixed(1000000);
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  const auto saves = std::filesystem::temp_directory_path() / "tess-bench-blast";
  std::filesystem::create_directories(saves);
  engine::FileUtils::instance().set_writable_path(saves.string() + "/");
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
  ex_nProbIdx = index;
  for (int i = 0; i <= index; ++i) ex_cProb[i] = 0;  // cleared before: no tutorial
  engine::Scene* scene = engine::Scene::create();
  director.run_with_scene(scene);
  GameLayer* layer = GameLayer::create();
  if (!layer) return nullptr;
  scene->add_child(layer);
  director.step_frame();
  return layer;
}

void finish() {
  engine::Director::instance().reset();
  engine::clock::set_real();
}

// Knocks out the lower half of every column: the whole board falls and refills.
void drop_everything(GameLayer* layer) {
  for (int x = 0; x < kCols; ++x)
    for (int y = 1; y <= 5; ++y)
      if (layer->board().obj_grid()[x][y] && layer->board().obj_grid()[x][y]->can_fall())
        layer->board().remove_object(x, y);
  layer->board().settle_board();
}

void BM_FrameWhileTheBoardFalls(benchmark::State& state) {
  GameLayer* layer = start_stage(9);
  if (!layer) {
    state.SkipWithError("no packaged stage 10");
    return;
  }
  auto& director = engine::Director::instance();
  for (auto _ : state) {
    if (layer->board().board_settled()) {
      state.PauseTiming();
      drop_everything(layer);
      state.ResumeTiming();
    }
    director.step_frame();
  }
  finish();
}
BENCHMARK(BM_FrameWhileTheBoardFalls);

void BM_GroupingPass(benchmark::State& state) {
  GameLayer* layer = start_stage(9);
  if (!layer) {
    state.SkipWithError("no packaged stage 10");
    return;
  }
  for (auto _ : state) {
    layer->board().regroup_board();
    benchmark::DoNotOptimize(layer->board().group_list().size());
  }
  finish();
}
BENCHMARK(BM_GroupingPass);

// The same taps for every stage: a walk over the board that hits groups,
// lone jewels and specials alike.
constexpr std::pair<int, int> kTaps[] = {{4, 1}, {2, 3}, {6, 2}, {0, 5}, {8, 4}, {3, 7}, {5, 5}, {1, 1},
                                         {7, 8}, {4, 4}, {2, 6}, {6, 7}, {0, 2}, {8, 1}, {3, 3}, {5, 9},
                                         {1, 8}, {7, 3}, {4, 6}, {2, 1}, {6, 5}, {0, 9}, {8, 6}, {3, 5}};

void BM_WholeStageHeadless(benchmark::State& state) {
  const auto index = static_cast<int16_t>(state.range(0));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameLayer* layer = start_stage(index);
    state.ResumeTiming();
    if (!layer) {
      state.SkipWithError("stage missing");
      break;
    }
    auto& director = engine::Director::instance();
    auto& events = director.event_dispatcher();
    for (int round = 0; round < 4 && layer->turn().game_state() == turn::play && layer->score_goals().moves_left() > 0;
         ++round) {
      for (auto [x, y] : kTaps) {
        if (layer->turn().game_state() != turn::play || layer->score_goals().moves_left() <= 0) break;
        const engine::Vec2 at = layer->board().cell_center(x, y);
        events.dispatch_touch_began(at);
        events.dispatch_touch_ended(at);
        for (int quiet = 0; quiet < 20; ++frames) {
          director.step_frame();
          quiet = layer->board().board_settled() ? quiet + 1 : 0;
        }
      }
    }
    // The end of the stage: clear or loss, up to the result.
    for (int i = 0; i < 600 && ex_cPopup != popup_id::versus_message; ++i, ++frames) director.step_frame();
    state.PauseTiming();
    finish();
    state.ResumeTiming();
  }
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * engine::Director::kFrameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeStageHeadless)->Arg(0)->Arg(5)->Arg(9)->Arg(19)->Unit(benchmark::kMillisecond);

}  // namespace
