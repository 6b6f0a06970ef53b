// The world map's frame step while the map scrolls at the scroll view's top
// speed (80 design units a frame, the fastest a fling moves it): every other
// frame shifts a row of the 50-node window, the costly part. The map runs
// from one end to the other and back, so both shift directions count.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app_delegate.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "menu/menu_layer.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace {

void BM_MenuFrameWhileScrolling(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tess-bench-menu";
  std::filesystem::create_directories(dir);
  auto& director = engine::Director::instance();
  director.reset();
  director.set_render_enabled(state.range(0) != 0);
  engine::clock::set_fixed(1000000);
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  engine::FileUtils::instance().set_writable_path(dir.string() + "/");
  reset_globals();
  load_global_state();
  // Half the map cleared, so the window meets every kind of node.
  for (int i = 0; i < kStageCount; ++i) ex_cProb[i] = i < 2500 ? static_cast<int8_t>(i % 4) : i == 2500 ? 4 : 5;
  ex_cInfo[4] = 0x11;
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
  director.run_with_scene(create_menu_scene());
  director.step_frame();
  auto* menu = dynamic_cast<MenuLayer*>(director.running_scene()->children().front());
  const float top = kMapViewHeight - kMapHeight;
  float y = menu->scroll_y(), step = -80;
  int64_t shifts = 0;
  for (auto _ : state) {
    y += step;
    if (y <= top || y >= 0) step = -step;
    const int16_t first = menu->slot_first;
    menu->map_view->set_content_offset({0, y});
    director.step_frame();
    shifts += menu->slot_first != first;
  }
  state.counters["window_shifts_per_frame"] = benchmark::Counter(static_cast<double>(shifts) / state.iterations());
  director.reset();
  engine::clock::set_real();
  std::filesystem::remove_all(dir);
}
// Headless (0): the frame's logic; with drawing (1): through the headless renderer's traversal.
BENCHMARK(BM_MenuFrameWhileScrolling)->Arg(0)->Arg(1);

}  // namespace
