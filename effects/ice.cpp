// Ice that spreads: a move that breaks no ice lets one ice block take over a
// neighbouring jewel or special. The move's own breaks (and those its chain of
// specials will make, foreseen at the tap) stop the growth.
#include <cstdlib>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/obstacles.h"
#include "state/sound.h"

namespace {

bool grows_into(const GridObjSprite* o) {
  return o && o->overlay_kind == 0 && o->move_state != motion::held &&
         (kind::is_jewel(o->kind) || kind::is_special(o->kind));
}

}  // namespace

void Obstacles::ice_sim_init() {
  layer_.board().set_ice_count(0);
  ice_hit_ = 0;
  for (int x = 0; x < kCols; ++x) {
    for (int y = 0; y < kRowsWithEdges; ++y) {
      const GridObjSprite* o = y >= 1 && y <= 9 ? layer_.board().obj_grid()[x][y] : nullptr;
      int8_t value = 0;
      if (o && o->kind == kind::ice) {
        value = kind::ice;
        layer_.board().add_ice();
      } else if (o && o->move_state == motion::at_rest && o->kind >= kind::row_missile && o->kind <= kind::bomb) {
        value = o->kind;
      }
      ice_sim_[x][y] = value;
    }
  }
}

void Obstacles::make_ice_block() {
  layer_.board().set_ice_count(0);
  const int order = std::rand() % 4;
  const bool left_to_right = order <= 1;
  const bool bottom_up = order == 0 || order == 3;
  for (int i = 0; i < kCols; ++i) {
    const int x = left_to_right ? i : kCols - 1 - i;
    const int low = layer_.board().column_rows()[x][0], high = layer_.board().column_rows()[x][1];
    if (high == 0) continue;
    for (int j = 0; j <= high - low; ++j) {
      const int y = bottom_up ? low + j : high - j;
      if (make_ice_block_xy(static_cast<int8_t>(x), static_cast<int8_t>(y))) return;  // one new block a move
    }
  }
}

bool Obstacles::make_ice_block_xy(int8_t x, int8_t y) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return false;
  const GridObjSprite* ice = layer_.board().obj_grid()[x][y];
  if (!ice || ice->kind != kind::ice) return false;
  layer_.board().add_ice();

  // Left is always looked at; each later side only when no candidate is found yet, or when a coin says so.
  int cx = -1, cy = -1;
  auto look = [&](int nx, int ny) {
    if (cx >= 0 && std::rand() % 2 == 1) return;
    if (!grows_into(layer_.board().obj_grid()[nx][ny])) return;
    cx = nx;
    cy = ny;
  };
  if (x >= 1) look(x - 1, y);
  if (x <= 7) look(x + 1, y);
  if (y <= 8) look(x, y + 1);
  if (y >= 2) look(x, y - 1);
  if (cx < 0) return false;

  playEffect("snd/22.ogg");
  layer_.board().add_ice();
  GridObjSprite* taken = layer_.board().obj_grid()[cx][cy];
  const int z = taken->local_z_order();
  GridObjSprite* block = layer_.board().createEtcObjSprite(static_cast<int8_t>(cx), static_cast<int8_t>(cy), kind::ice,
                                                           1, kIceSpriteIndex);
  if (!block) return false;
  layer_.board().remove_object(static_cast<int8_t>(cx), static_cast<int8_t>(cy));
  layer_.add_child(block, z);
  layer_.board().set_cell(cx, cy, block);
  layer_.board().regroup_board();
  return true;
}

void Obstacles::ice_break_animation(int8_t x, int8_t y) {
  obstacle_effect_animation("ani/game/ice.json", "ani/game/ice.atlas", x, y);
}
