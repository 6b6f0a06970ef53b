// The blast fixture with a hand on the board: pieces of any kind put into
// cells after the stage is built, and counts of what is where.
#pragma once

#include "../blast/blast_fixture.h"
#include "../board/test_peers.h"
#include "board/sprite_names.h"

class ObstacleTest : public BlastTest {
 protected:
  // Replaces the piece in (x, y) by a new one of `k` (a jewel, special, dice face `param` or ice), in its z-order.
  GridObjSprite* put(int x, int y, int8_t k, int8_t param = 1) {
    const auto cx = static_cast<int8_t>(x), cy = static_cast<int8_t>(y);
    GridObjSprite* made = nullptr;
    if (kind::is_jewel(k))
      made = layer->board().createJewerlyObjSprite(cx, cy, k);
    else if (kind::is_dice(k))
      made = layer->board().createEtcObjSprite(cx, cy, k, param, static_cast<int8_t>(dice_sprite_index(k, param)));
    else if (k == kind::ice)
      made = layer->board().createEtcObjSprite(cx, cy, k, 1, kIceSpriteIndex);
    else
      made = layer->board().createEtcObjSprite(cx, cy, k, 1, static_cast<int8_t>(special_sprite_index(k)));
    if (!made) return nullptr;
    int z = 10;
    if (GridObjSprite* old = at(x, y)) {
      z = old->local_z_order();
      layer->board().remove_object(cx, cy);
    }
    layer->add_child(made, z);
    BoardTestPeer::obj_grid(layer->board())[x][y] = made;
    layer->board().find_all_chain();
    layer->board().jewerlyblock_next_exchange(false);
    return made;
  }

  int count(int8_t k) const {
    int n = 0;
    for (int x = 0; x < kCols; ++x)
      for (int y = 1; y <= 9; ++y) n += kind_at(x, y) == k;
    return n;
  }

  // Runs frames until the board is at rest and every obstacle animation has played out.
  bool settle_all() {
    if (!settle()) return false;
    frames(40);
    return settle();
  }
};
