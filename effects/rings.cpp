// The 2x2 block: a stack of eight rings, one sprite in four cells. A hit
// wobbles it; when the wobble ends the block is drawn with the rings it has
// left and each lost ring flies off the top of the stack. The block leaves
// once the last ring has flown.
#include <algorithm>
#include <cstdio>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/obstacles.h"
#include "engine/actions.h"

namespace {

constexpr int kRingsSpriteBase = 47;  // + rings left: "ring_01.webp" for none .. "ring_09.webp" for eight
constexpr int kStackRings = 8;
// Height of ring i in the stack, from the block centre.
constexpr float kRingShift[kStackRings] = {-11, -4, 4, 11, 17, 22, 28, 32};

}  // namespace

void Obstacles::block2x2_wobble(GridObjSprite* anchor) {
  // A block never moves, so a wobble still running gives way to the new one, and one ring update follows.
  anchor->stop_all_actions();
  anchor->run_action(engine::Sequence::create(
      {engine::RotateTo::create(0.05f, 10), engine::RotateTo::create(0.1f, -10), engine::RotateTo::create(0.05f, 0),
       engine::CallFuncN::create([this](engine::Node* n) { cb_obj_2x2block_rolling_done(n); })}));
}

void Obstacles::cb_obj_2x2block_rolling_done(engine::Node* node) {
  auto* old_block = static_cast<GridObjSprite*>(node);
  const int8_t ax = old_block->grid_x, ay = old_block->grid_y;
  if (ax < 0 || ax > 7 || ay < 1 || ay > 8 || layer_.board().obj_grid()[ax][ay] != old_block) return;
  const int left = std::max<int>(0, old_block->obj_param);
  const int drawn = std::min<int>(kStackRings, old_block->aux_value);

  GridObjSprite* block = layer_.board().createEtcObjSprite(ax, ay, kind::block2x2, static_cast<int8_t>(left),
                                                           static_cast<int8_t>(kRingsSpriteBase + left));
  if (block) {
    block->set_position(layer_.board().block_center(ax, ay));
    block->aux_value = left;
    block->score_mult = old_block->score_mult;
    block->move_state = old_block->move_state;  // a block with no ring left stays held until it leaves
    layer_.add_child(block, old_block->local_z_order());
    old_block->remove_from_parent();
    for (int8_t dx = 0; dx <= 1; ++dx)
      for (int8_t dy = 0; dy <= 1; ++dy)
        layer_.board().set_cell(static_cast<int8_t>(ax + dx), static_cast<int8_t>(ay + dy), block);
  } else {
    old_block->aux_value = left;
  }

  char name[32];
  bool carrier = false;
  for (int i = left; i < drawn; ++i) {
    std::snprintf(name, sizeof name, "ring2_%d.webp", i + 2);
    GridObjSprite* ring = GridObjSprite::create(name);
    if (!ring) continue;
    if (!carrier) {
      // The first ring to fly brings the end of an empty block.
      ring->grid_x = ax;
      ring->grid_y = ay;
      carrier = true;
    }
    ring->set_position(layer_.board().block_center(ax, ay) + engine::Vec2(0, kRingShift[i]));
    layer_.add_child(ring, zorder::effect);
    ring->run_action(engine::Sequence::create(
        {engine::MoveBy::create(0.1f - 0.01f * i, {0, 100.0f - 10.0f * i}),
         engine::CallFuncN::create([this](engine::Node* n) { cb_obj_2x2block_ring_done(n); })}));
  }
  if (left == 0 && !carrier) {
    // No ring left to fly: the block leaves now rather than stay held.
    layer_.board().remove_object(ax, ay);
    layer_.board().settle_board();
  }
}

void Obstacles::cb_obj_2x2block_ring_done(engine::Node* node) {
  auto* ring = static_cast<GridObjSprite*>(node);
  const int8_t ax = ring->grid_x, ay = ring->grid_y;
  ring->remove_from_parent();
  if (ax < 0 || ax > 7 || ay < 1 || ay > 8) return;
  GridObjSprite* block = layer_.board().obj_grid()[ax][ay];
  if (!block || block->kind != kind::block2x2 || block->obj_param > 0) return;
  layer_.board().remove_object(ax, ay);
  layer_.board().settle_board();
}
