// A quiet board (no groups, refills of colours 1..5) on which a test puts
// specials and jewels where it wants them, then taps, runs frames and looks.
#pragma once

#include <set>

#include "../blast/blast_fixture.h"
#include "../board/test_peers.h"
#include "effects/specials.h"

class SpecialsTest : public BlastTest {
 protected:
  // Replaces whatever stands in (x, y) by a jewel (1..6) or a special (41..49); the groups follow.
  GridObjSprite* put(int x, int y, int8_t k) {
    const auto cx = static_cast<int8_t>(x), cy = static_cast<int8_t>(y);
    int z = 10;
    if (GridObjSprite* old = layer->board().obj_grid()[x][y]) {
      z = old->local_z_order();
      layer->board().remove_object(cx, cy);
    }
    GridObjSprite* o = kind::is_jewel(k) ? layer->board().createJewerlyObjSprite(cx, cy, k)
                                         : layer->board().createEtcObjSprite(cx, cy, k, 1, static_cast<int8_t>(k - 41));
    layer->add_child(o, z);
    BoardTestPeer::obj_grid(layer->board())[x][y] = o;
    layer->board().find_all_chain();
    layer->board().jewerlyblock_next_exchange(false);
    return o;
  }
  // Frames until nothing flies, moves or is held, no marble combination runs and no refill is pending.
  bool settle_all(int limit = 6000) {
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
      engine::Director::instance().step_frame();
      const bool calm =
          layer->board().board_settled() && !layer->specials().colour_combo_active() && !layer->board().piece_held();
      quiet = calm ? quiet + 1 : 0;
      if (quiet >= 45) return true;
    }
    return false;
  }
  // Frames until `done` holds; false when it never did.
  template <typename Done>
  bool run_until(Done done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine::Director::instance().step_frame();
    }
    return done();
  }
  // Runs a triggered missile (held, then flying) to its end.
  bool missiles_done() {
    return run_until([&] {
      return layer->specials().missile_list().empty() && layer->specials().wide_missile_list().empty() &&
             !layer->board().piece_held();
    });
  }
  // The cells the blasts of chain `serial` reached.
  std::set<int> stamped(int32_t serial) const {
    std::set<int> cells;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (layer->board().hit_stamp()[x][y] == serial) cells.insert(10 * x + y);
    return cells;
  }
  std::set<int> stamped_at_all() const {
    std::set<int> cells;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (layer->board().hit_stamp()[x][y] != 0) cells.insert(10 * x + y);
    return cells;
  }
  int count_kind(int8_t k) const {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) n += kind_at(x, y) == k;
    return n;
  }
  int count_specials() const {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) n += kind::is_special(kind_at(x, y));
    return n;
  }
};
