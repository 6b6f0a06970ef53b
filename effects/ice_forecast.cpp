// The ice forecast. Specials break ice only later, as their chain runs, but the
// move decides at the tap whether ice grows; so the chain is played ahead on a
// map of the board holding only ice, missiles and bombs. It follows the chain
// within fixed limits: a row follows at most three column missiles, and bombs
// are followed only where the first level of the chain meets them. Every
// special is cleared from the map as it is played, so nothing is played twice,
// and the first ice reached ends the whole forecast.
#include <algorithm>

#include "board/game_layer.h"
#include "effects/obstacles.h"

namespace {

constexpr int kFollowedColumns = 3;  // column missiles a row walk follows

}  // namespace

void Obstacles::pre_missile_direct_h(int8_t x, int8_t y, int depth) {
  if (ice_hit_ || !on_board(x, y)) return;
  ice_sim_[x][y] = 0;
  int columns = 0;
  bool bomb_followed = false;
  for (int c = 0; c < kCols; ++c) {
    const int8_t v = ice_sim_[c][y];
    if (v == kind::ice) {
      ice_sim_[c][y] = 0;
      ice_hit_ = 1;
      return;
    }
    if (v == kind::column_missile && columns < kFollowedColumns) {
      ++columns;
      pre_missile_direct_v(static_cast<int8_t>(c), y, depth + 1);
    } else if (v == kind::bomb && !bomb_followed && columns == 0) {
      bomb_followed = true;
      pre_3x3bomb_effect(static_cast<int8_t>(c), y, depth + 1);
    }
    if (ice_hit_) return;
  }
}

void Obstacles::pre_missile_direct_v(int8_t x, int8_t y, int depth) {
  if (ice_hit_ || !on_board(x, y)) return;
  ice_sim_[x][y] = 0;
  for (int r = 1; r <= layer_.board().column_rows()[x][1]; ++r) {
    const int8_t v = ice_sim_[x][r];
    if (v == kind::ice) {
      ice_sim_[x][r] = 0;
      ice_hit_ = 1;
      return;
    }
    if (depth > 0) continue;
    if (v == kind::row_missile)
      pre_missile_direct_h(x, static_cast<int8_t>(r), depth + 1);
    else if (v == kind::bomb)
      pre_3x3bomb_effect(x, static_cast<int8_t>(r), depth + 1);
    if (ice_hit_) return;
  }
}

void Obstacles::pre_3x3bomb_effect(int8_t x, int8_t y, int depth) {
  if (ice_hit_ || !on_board(x, y)) return;
  ice_sim_[x][y] = 0;
  for (int c = std::max(0, x - 1); c <= std::min(kCols - 1, x + 1); ++c) {
    for (int r = std::max(1, y - 1); r <= std::min(9, y + 1); ++r) {
      const int8_t v = ice_sim_[c][r];
      const auto cx = static_cast<int8_t>(c), ry = static_cast<int8_t>(r);
      if (v == kind::ice) {
        ice_sim_[c][r] = 0;
        ice_hit_ = 1;
        return;
      }
      if (v == kind::row_missile)
        pre_missile_direct_h(cx, ry, depth + 1);
      else if (v == kind::column_missile)
        pre_missile_direct_v(cx, ry, depth + 1);
      else if (v == kind::bomb && depth == 0)
        pre_3x3bomb_effect(cx, ry, depth + 1);
      if (ice_hit_) return;
    }
  }
}

void Obstacles::pre_7x7bomb_effect(int8_t x, int8_t y, int depth) {
  if (ice_hit_ || !on_board(x, y)) return;
  ice_sim_[x][y] = 0;
  for (int c = std::max(0, x - 3); c <= std::min(kCols - 1, x + 3); ++c) {
    for (int r = std::max(1, y - 3); r <= std::min(9, y + 3); ++r) {
      const int8_t v = ice_sim_[c][r];
      const auto cx = static_cast<int8_t>(c), ry = static_cast<int8_t>(r);
      const bool outer_ring = c == x - 3 || c == x + 3 || r == y - 3 || r == y + 3;
      if (v == kind::ice) {
        ice_sim_[c][r] = 0;
        ice_hit_ = 1;
        return;
      }
      if (v == kind::row_missile)
        pre_missile_direct_h(cx, ry, depth + 1);
      else if (v == kind::column_missile)
        pre_missile_direct_v(cx, ry, depth + 1);
      else if (v == kind::bomb && outer_ring)
        pre_3x3bomb_effect(cx, ry, depth + 1);
      if (ice_hit_) return;
    }
  }
}

void Obstacles::pre_combination_effect(int8_t x, int8_t y, int8_t tapped, int8_t partner) {
  if (layer_.board().ice_count() == 0) return;
  const bool missile = tapped == kind::row_missile || tapped == kind::column_missile;
  const bool partner_missile = partner == kind::row_missile || partner == kind::column_missile;
  if (kind::is_special(tapped) && !ice_hit_ && on_board(x, y)) {
    // The members merge into the tapped cell instead of firing.
    for (int8_t key : layer_.board().selected_group()) ice_sim_[key_x(key)][key_y(key)] = 0;
    if (kind::is_marble(tapped) || kind::is_marble(partner)) {
      ice_hit_ = 1;  // the marble's effects are left unforeseen: no growth
    } else if (missile && partner_missile) {
      pre_missile_direct_h(x, y, 0);
      pre_missile_direct_v(x, y, 0);
    } else if (missile || partner_missile) {
      pre_missile_direct_h(x, y, 0);
      for (int c = x - 1; c <= x + 1; ++c)
        if (c >= 0 && c < kCols) pre_missile_direct_v(static_cast<int8_t>(c), y, 0);
    } else if (tapped == kind::bomb && partner == kind::bomb) {
      pre_7x7bomb_effect(x, y, 0);
    }
  }
  if (!ice_hit_) make_ice_block();
}
