// The refill: new objects for every empty cell that nothing above can fall
// into, dropped in from above the board.
#include <cstdlib>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "state/globals.h"

namespace {

constexpr float kCellFallSeconds = 0.05f;
constexpr int kFirstEntryRow = 11;             // two rows above the top row of a full board
constexpr int kMostCharactersPerTurn = 9 * 9;  // a board's worth

// Challenge mode: above 3000 points cans may come instead of jewels, more of
// them the higher the score. A band allows a can while fewer than `most`
// characters and cans are on the board, with a chance of `chance` + 1 in 100.
struct CanBand {
  int32_t up_to;
  int most;
  int chance;
};
constexpr CanBand kCanBands[] = {{4000, 2, 4}, {5000, 4, 9}, {7000, 11, 14}, {9999, 14, 24}, {INT32_MAX, 24, 29}};

}  // namespace

GridObjSprite* Board::refill_object(int8_t x, int8_t y, int8_t prev, int& characters) {
  GridObjSprite* o = nullptr;
  if (ex_cPlaytype == play_type::challenge) {
    if (layer_.score_goals().score() >= 3000) {
      for (const CanBand& band : kCanBands) {
        if (layer_.score_goals().score() > band.up_to) continue;
        if (characters <= band.most && std::rand() % 100 <= band.chance) {
          const int8_t k = std::rand() % 3 == 2 ? kind::can : kind::can_cracked;
          o = createEtcObjSprite(x, y, k, 1, static_cast<int8_t>(character_sprite_index(k)));
          if (o) ++characters;
        }
        break;
      }
    }
  } else if (goal_type_ == kind::ice && ice_count_ == 0 && layer_.score_goals().goal_left() >= 1) {
    o = createEtcObjSprite(x, y, kind::ice, 1, kIceSpriteIndex);
    if (o) ++ice_count_;
  } else if (stage_file_[290] != 0) {
    if (chr_refill_turn_ != turns_) {
      chr_refill_turn_ = turns_;
      chr_refill_made_ = 0;
    }
    if (characters < static_cast<int8_t>(stage_file_[291]) && chr_refill_made_ < kMostCharactersPerTurn)
      o = createRateChrMoleObjSprite(x, y);
    if (o) {
      ++characters;
      ++chr_refill_made_;
    }
  } else if (chr_kinds_[0][0] >= 1) {
    o = createChrMoleObjSprite(x, y);
    if (o) ++characters;
  }
  return o ? o : _createJewerlyObjSprite(x, y, prev);
}

void Board::topUp_jewerly() {
  int characters = 0;
  if (stage_file_[290] > 0 || ex_cPlaytype == play_type::challenge) {
    for (int x = 0; x < kCols; ++x)
      for (int y = column_rows_[x][0]; y <= column_rows_[x][1]; ++y)
        if (obj_grid_[x][y] && kind::is_character(obj_grid_[x][y]->kind)) ++characters;
  }
  int8_t prev = 0;  // kind of the last object made, across columns
  bool first = true;
  for (int8_t x = 0; x < kCols; ++x) {
    if (column_missile_flying(x) || layout_[x][10] != kCellNone) continue;  // a warp column is fed by its warp
    std::list<GridObjSprite*> made;
    for (int8_t y = column_rows_[x][1]; y >= column_rows_[x][0] && y >= 1; --y) {
      if (obj_grid_[x][y]) break;
      if (layout_[x][y] != kCellNormal) continue;
      GridObjSprite* o = refill_object(x, y, prev, characters);
      if (!o) continue;
      if (first) o->land_sound = 1;
      first = false;
      o->move_state = motion::moving;
      obj_grid_[x][y] = o;
      prev = o->kind;
      made.push_back(o);
    }
    if (!made.empty()) new_fall_lists_.push_back(std::move(made));
  }
}

void Board::animate_falling_new_jewerly() {
  for (const std::list<GridObjSprite*>& column : new_fall_lists_) {
    // The list runs from the top cell down. The lowest new object enters just
    // above the stack it lands on (which may still be falling), and each of
    // the others one row above the one below it, so none passes another.
    const GridObjSprite* lowest = column.back();
    const int8_t x = lowest->grid_x;
    int entry = kFirstEntryRow;
    if (lowest->grid_y > 1) {
      if (const GridObjSprite* below = obj_grid_[x][lowest->grid_y - 1]) {
        for (int j = 0; j <= 8; ++j) {
          if (below->position_y() + kCellSize <= cell_center(x, kFirstEntryRow + j).y + 2) {
            entry = kFirstEntryRow + j;
            break;
          }
        }
      }
    }
    int above = static_cast<int>(column.size());
    for (GridObjSprite* o : column) {
      layer_.add_child(o, column_z_[x]++);
      const int start_row = entry + --above;
      o->set_position(cell_center(x, start_row));
      o->fall_dist = o->position_y() - cell_center(x, o->grid_y).y;
      o->run_action(engine::Sequence::create(
          {engine::MoveTo::create((start_row - o->grid_y) * kCellFallSeconds, cell_center(x, o->grid_y)),
           engine::CallFuncN::create([this](engine::Node* n) { cb_obj_falling_done_check(n); })}));
    }
  }
  new_fall_lists_.clear();
}
