// A headless director with the generated sheets loaded and an empty board.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"
#include "test_peers.h"

// Each test starts with a layer on a running scene whose cells are empty and whose columns are all
// open, so it must place any object it relies on.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    auto& director = engine::Director::instance();
    director.reset();
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    director.set_design_resolution_size(720, 1280, engine::ResolutionPolicy::exact_fit);
    // Loaded before the layer is created, because its sprites are built from the frames of these
    // sheets. A missing sheet stops the test here instead of failing later as a null sprite.
    for (const char* sheet : g_szStartSheets)
      ASSERT_TRUE(engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet)) << sheet;
    scene = engine::Scene::create();
    director.run_with_scene(scene);
    layer = GameLayer::create_showcase();
    ASSERT_NE(layer, nullptr);
    scene->add_child(layer);
    director.step_frame();
    clear_board();
  }
  void TearDown() override { engine::Director::instance().reset(); }

  // Removes every object so a test lays out only what it needs.
  void clear_board() {
    // Removing a two-by-two block empties its four cells at once, so the loop also meets cells
    // that are already empty.
    for (int x = 0; x < kCols; ++x)
      for (int y = 0; y < kRowsWithEdges; ++y) layer->board().remove_object(x, y);
    layer->reset_board_tables();
    for (int x = 0; x < kCols; ++x) {
      // Gives each column the full span of rows 1 to 9, whatever the showcase had left there.
      BoardTestPeer::column_rows(layer->board())[x][0] = 1;
      BoardTestPeer::column_rows(layer->board())[x][1] = 9;
    }
  }

  // The sprite shows the frame of that name.
  static bool shows(const engine::Sprite* sprite, const char* frame_name) {
    // Compares the frame object itself with the cached one, so the sheet must be loaded. A null
    // sprite counts as not showing it.
    return sprite &&
           sprite->sprite_frame() == engine::SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  }

  engine::Scene* scene = nullptr;
  GameLayer* layer = nullptr;
};
