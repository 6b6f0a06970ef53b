// Start-up figures: reading the five save files, and a frame of a full board.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace {

void BM_LoadSaveFiles(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "tess-bench-state";
  std::filesystem::create_directories(dir);
  engine::FileUtils::instance().set_writable_path(dir.string() + "/");
  reset_globals();
  load_global_state();  // creates the files once
  for (auto _ : state) {
    // The reset is inside the timed loop, so the figure covers clearing the globals as well as
    // reading the files.
    reset_globals();
    load_global_state();
    benchmark::DoNotOptimize(ex_nProbIdx);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSaveFiles);

void BM_FrameOfFullBoard(benchmark::State& state) {
  auto& director = engine::Director::instance();
  // The director is a shared singleton, so whatever an earlier benchmark left in it is cleared
  // before the new scene runs.
  director.reset();
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
  engine::Scene* scene = engine::Scene::create();
  scene->add_child(GameLayer::create_showcase());
  director.run_with_scene(scene);
  // This first frame is stepped outside the timed loop, which keeps one-time work of the new scene
  // out of the average.
  director.step_frame();
  for (auto _ : state) director.step_frame();
  director.reset();
}
BENCHMARK(BM_FrameOfFullBoard);

}  // namespace
