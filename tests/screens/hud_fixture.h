// A game screen built the way the menu starts one: a stage file written into a
// temporary assets folder, the mode and progress set in the globals, then a
// real GameLayer on a headless director.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "board/temp_assets.h"
#include "screens/popups/popups.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(assets.root());
    engine::clock::set_fixed(1000000);
    engine::AudioEngine::instance().set_backend(&audio);
    for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
    scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene);
    // Past the first stage, so no introduction covers the screen.
    ex_nProbIdx = 40;
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::AudioEngine::instance().set_backend(nullptr);
    engine::clock::set_real();
  }

  // Writes the stage as the file the current mode reads and builds the layer.
  GameLayer* build(const StageBytes& stage = StageBytes()) {
    assets.write(GameLayer::stage_file_name(ex_cPlaytype, ex_nProbIdx, ex_cEtcProbIdx), stage.bytes);
    layer = GameLayer::create();
    if (layer) scene->add_child(layer);
    return layer;
  }

  // The frame a sprite shows, by name; "" for none.
 public:
  static std::string frame_of(const engine::Sprite* sprite) {
    if (!sprite) return "";
    for (const std::string& name : engine::SpriteFrameCache::instance().frame_names()) {
      const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name);
      if (frame && sprite->sprite_frame() && frame->rect() == sprite->sprite_frame()->rect() &&
          frame->texture_path() == sprite->sprite_frame()->texture_path())
        return name;
    }
    return "?";
  }

 protected:
  // Every child of the layer at z-order z showing a frame that passes `keep`.
  std::vector<engine::Sprite*> sprites_at_z(int z, const std::function<bool(const std::string&)>& keep) const {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer->children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && child->local_z_order() == z && keep(frame_of(sprite))) found.push_back(sprite);
    }
    return found;
  }

  TempAssets assets;
  engine::RecordingAudioBackend audio;
  engine::Scene* scene = nullptr;
  GameLayer* layer = nullptr;
};
