// A hit dice rolls: a larger picture tumbles over the cell, then the dice
// shows its new face, or leaves the board when it has none left.
#include <cstdio>
#include <vector>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/obstacles.h"
#include "engine/actions.h"
#include "engine/sprite_frame_cache.h"
#include "state/sound.h"

namespace {

constexpr int kFirstFrame = 6, kLastFrame = 18;
constexpr float kFrameWidth = 121, kFrameHeight = 139;
constexpr float kFrameSeconds = 0.02f;
const char* const kDicePrefix[7] = {"dice_w_", "dice_r_", "dice_b_", "dice_y_", "dice_g_", "dice_p_", "dice_o_"};

// Every roll frame is a fixed-size region starting where the named frame starts.
engine::Animation* roll_animation(const char* prefix) {
  std::vector<engine::SpriteFrame*> frames;
  char name[32];
  for (int i = kFirstFrame; i <= kLastFrame; ++i) {
    std::snprintf(name, sizeof name, "%s%d.webp", prefix, i);
    engine::SpriteFrame* named = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name);
    if (!named) continue;
    const engine::Rect r = named->rect();
    frames.push_back(engine::SpriteFrame::create_region(named, {r.x, r.y, kFrameWidth, kFrameHeight}));
  }
  return engine::Animation::create(frames, kFrameSeconds);
}

}  // namespace

void Obstacles::dice_animation(int8_t x, int8_t y, int8_t kind, float multiplier) {
  playEffect("snd/14.ogg");
  if (!kind::is_dice(kind)) return;
  const char* prefix = kDicePrefix[kind - kind::white_dice];
  char first[32];
  std::snprintf(first, sizeof first, "%s5.webp", prefix);
  GridObjSprite* roll = GridObjSprite::create(first);
  // Without its pictures the roll still ends (at once), so the dice is never left hidden.
  if (!roll) roll = GridObjSprite::create(g_szEtcOjb[dice_sprite_index(kind, 1)]);
  if (!roll) return;
  roll->grid_x = x;
  roll->grid_y = y;
  roll->kind = kind;
  roll->score_mult = multiplier;
  roll->set_position(layer_.board().cell_center(x, y));
  layer_.add_child(roll, zorder::dice_roll);
  roll->run_action(
      engine::Sequence::create({engine::Animate::create(roll_animation(prefix)),
                                engine::CallFuncN::create([this](engine::Node* n) { cb_dice_animation_done(n); })}));
}

void Obstacles::cb_dice_animation_done(engine::Node* node) {
  auto* roll = static_cast<GridObjSprite*>(node);
  const int8_t x = roll->grid_x, y = roll->grid_y;
  roll->remove_from_parent();
  GridObjSprite* dice = layer_.board().obj_grid()[x][y];
  if (dice && kind::is_dice(dice->kind)) {
    const int8_t face = dice->obj_param;
    if (face <= 0) {
      layer_.board().remove_object(x, y);
    } else {
      // The same piece shows its new face: an effect that holds it meanwhile
      // (a marble's light) still finds it in its cell and releases it.
      dice->set_sprite_frame(g_szEtcOjb[dice_sprite_index(dice->kind, face)]);
      if (dice->move_state != motion::held) dice->set_visible(true);
    }
  }
  layer_.board().settle_board();
}
