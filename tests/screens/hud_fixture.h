// A game screen built the way the menu starts one: a stage file written into a
// temporary assets folder, the mode and progress set in the globals, then a
// real GameLayer on a headless director.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../board/game_scene_fixture.h"
#include "screens/popups/popups.h"

class HudTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Past the first stage, so no introduction covers the screen.
    ex_nProbIdx = 40;
  }

  GameLayer* build(const StageBytes& stage = StageBytes()) { return build_layer(stage); }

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
};
