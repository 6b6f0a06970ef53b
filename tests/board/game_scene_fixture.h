// A real game scene built headless, the way the menu starts one: the globals
// reset, a temporary assets folder to write stage files into, the clock fixed,
// the audio recorded and the start sheets loaded, and a running scene to put
// the GameLayer on.
#pragma once

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"
#include "temp_assets.h"

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(assets_.root());
    engine::clock::set_fixed(1000000);
    engine::AudioEngine::instance().set_backend(&audio_);
    for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
    scene_ = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene_);
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::AudioEngine::instance().set_backend(nullptr);
    engine::clock::set_real();
  }

  // Writes the stage as the file the current mode reads and builds the layer on the running scene; null when the
  // layer refuses the file.
  GameLayer* build_layer(const StageBytes& stage) {
    assets_.write(Board::stage_file_name(ex_cPlaytype, ex_nProbIdx, ex_cEtcProbIdx), stage.bytes);
    layer = GameLayer::create();
    if (layer) scene_->add_child(layer);
    return layer;
  }

  TempAssets assets_;
  engine::RecordingAudioBackend audio_;
  engine::Scene* scene_ = nullptr;
  GameLayer* layer = nullptr;
};
