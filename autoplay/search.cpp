// The automatic player's move search: small rules over the groups of the last
// grouping pass, the specials on the board and the previews on large groups.
// Each returns the key of the cell to tap, or kAiNone. They never change the
// board; the random picks draw from rand() exactly where the rules say.
#include <cstdlib>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"

namespace {

using Group = CellGroup;

int gx(int8_t key) { return key_x(key); }
int gy(int8_t key) { return key_y(key); }

// The neighbours of a cell, always in this order: left, right, below, above.
// `visit` returns true to stop; the index of the side (0..3) is passed along.
template <typename Visit>
bool each_neighbour(int x, int y, Visit visit) {
  if (x >= 1 && visit(x - 1, y, 0)) return true;
  if (x <= 7 && visit(x + 1, y, 1)) return true;
  if (y >= 2 && visit(x, y - 1, 2)) return true;
  if (y <= 8 && visit(x, y + 1, 3)) return true;
  return false;
}

// Random picks into a candidate that starts at none.
void first_or_one_in(uint8_t& candidate, int8_t key, int n) {
  // No number is drawn for the first key. With n = 5 and three keys, the first survives in about
  // 64 percent of cases, the second wins in 16 and the third in 20.
  if (candidate == kAiNone || std::rand() % n == 0) candidate = static_cast<uint8_t>(key);
}
// The odds are turned round, so late keys are favoured: of three, the last wins in about 80
// percent of cases, the second in 16 and the first in 4.
void first_or_four_in_five(uint8_t& candidate, int8_t key) {
  if (candidate == kAiNone || std::rand() % 5 != 0) candidate = static_cast<uint8_t>(key);
}

}  // namespace

// ---- Helpers on the board's view ----

namespace {

// A view of the board that tolerates bad positions. It holds only a reference, so it must not
// outlive the board; at() answers null outside the array, which lets the searches pass neighbours
// and reached cells without testing them first.
struct Cells {
  const BoardView& v;
  const GridObjSprite* at(int x, int y) const {
    return x >= 0 && x < kCols && y >= 0 && y < kRowsWithEdges ? v.object(x, y) : nullptr;
  }
  const GridObjSprite* at(int8_t key) const { return at(gx(key), gy(key)); }
  bool special_neighbour(int x, int y) const {
    return each_neighbour(x, y, [&](int nx, int ny, int) {
      const GridObjSprite* o = at(nx, ny);
      return o && kind::is_special(o->kind);
    });
  }
  bool bubble(int x, int y) const { return on_board(x, y) && v.bubble(x, y) != nullptr; }
  // The scan: columns left to right, each from its lowest row to its highest, skipping empty cells.
  template <typename Visit>
  bool scan(Visit visit) const {
    for (int x = 0; x < kCols; ++x)
      for (int y = v.column_bottom(x); y <= v.column_top(x); ++y)
        if (const GridObjSprite* o = at(x, y); o && visit(x, y, *o)) return true;
    return false;
  }
};

// The cells a special of this kind in (x, y) reaches (41 its row, 42 its column, 43 the 3x3 block around it);
// true as soon as `hit` says so.
template <typename Hit>
bool reach_hits(int special, int x, int y, Hit hit) {
  // Lines run across the whole field, the special's own cell included, and nothing on the way
  // stops them. The bomb's block is clipped: for a bomb in column 0, column -1 is dropped. A kind
  // other than these three reaches nothing.
  if (special == kind::row_missile) {
    for (int c = 0; c < kCols; ++c)
      if (hit(c, y)) return true;
  } else if (special == kind::column_missile) {
    for (int r = kFirstRow; r <= kLastRow; ++r)
      if (hit(x, r)) return true;
  } else if (special == kind::bomb) {
    for (int c = x - 1; c <= x + 1; ++c)
      for (int r = y - 1; r <= y + 1; ++r)
        if (on_board(c, r) && hit(c, r)) return true;
  }
  return false;
}

// A preview (1 row missile, 2 column missile, 3 bomb) reaches as the special it would leave.
int preview_special(int sub) { return sub == 1 ? kind::row_missile : sub == 2 ? kind::column_missile : kind::bomb; }

// The first special on the board whose reach holds a target; marbles are never chosen.
template <typename Target>
uint8_t direct_special(const Cells& b, Target target) {
  uint8_t found = kAiNone;
  b.scan([&](int x, int y, const GridObjSprite& o) {
    // Returning false lets the scan go on. The first hit is therefore in the leftmost column that
    // has one, and the lowest there.
    if (o.kind != kind::row_missile && o.kind != kind::column_missile && o.kind != kind::bomb) return false;
    if (!reach_hits(o.kind, x, y, target)) return false;
    found = static_cast<uint8_t>(cell_key(x, y));
    return true;
  });
  return found;
}

// The first group cell showing a line preview (1 or 2) whose line reaches a target.
template <typename Target>
uint8_t first_line_preview(const Cells& b, Target target) {
  for (const Group& g : b.v.group_list())
    for (int8_t k : g) {
      const GridObjSprite* o = b.at(k);
      if (o && (o->sub_kind == 1 || o->sub_kind == 2) && reach_hits(preview_special(o->sub_kind), gx(k), gy(k), target))
        return static_cast<uint8_t>(k);
    }
  return kAiNone;
}

// 0 when a line preview turned the other way (a row preview's column, a column preview's row) reaches a target.
template <typename Target>
uint8_t turned_line_preview(const Cells& b, Target target) {
  for (const Group& g : b.v.group_list())
    for (int8_t k : g) {
      const GridObjSprite* o = b.at(k);
      if (!o || (o->sub_kind != 1 && o->sub_kind != 2)) continue;
      const int other = o->sub_kind == 1 ? kind::column_missile : kind::row_missile;
      if (reach_hits(other, gx(k), gy(k), target)) return 0;
    }
  return kAiNone;
}

// Steps from the front, so index counts from 0. Gives -1 past the end or for an empty group;
// ai_find_chain keeps the index in range by drawing it modulo the number of groups.
int8_t nth_group_first_key(const GroupList& groups, int8_t index) {
  auto it = groups.begin();
  for (int8_t i = 0; i < index && it != groups.end(); ++i) ++it;
  return it == groups.end() || it->empty() ? -1 : *it->begin();
}

}  // namespace

// ---- Fallbacks ----

uint8_t AutoPlayer::ai_find_chain_plus() {
  const Cells b{board_};
  for (const Group& g : board_.group_list()) {
    // Five is also the lowest size ai_find_make_missile_bomb works with. The cell returned is the
    // one that touches a special already on the board, not just any cell of the group.
    if (g.size() < 5) continue;
    for (int8_t k : g)
      if (b.special_neighbour(gx(k), gy(k))) return static_cast<uint8_t>(k);
  }
  return kAiNone;
}

// Four choices in order: a group of five or more beside a special, a random group if asked for,
// the biggest group when it has more than four cells, then a random group after all. Without the
// random flag, sizes 3, 6 and 6 give the last cell of the second group, while sizes 3 and 4 go to
// the draw. Without groups the answer is kAiNone.
uint8_t AutoPlayer::ai_find_chain(bool random) {
  if (uint8_t k = ai_find_chain_plus(); k != kAiNone) return k;
  const int n = static_cast<int>(board_.group_list().size());
  if (random && n > 0)
    return static_cast<uint8_t>(nth_group_first_key(board_.group_list(), static_cast<int8_t>(std::rand() % n)));
  const Group* biggest = nullptr;
  for (const Group& g : board_.group_list())
    if (!biggest || g.size() > biggest->size()) biggest = &g;
  if (biggest && biggest->size() > 4) return static_cast<uint8_t>(*biggest->rbegin());
  if (n == 0) return kAiNone;
  return static_cast<uint8_t>(nth_group_first_key(board_.group_list(), static_cast<int8_t>(std::rand() % n)));
}

uint8_t AutoPlayer::ai_first_special() {
  uint8_t found = kAiNone;
  Cells{board_}.scan([&](int x, int y, const GridObjSprite& o) {
    if (!kind::is_special(o.kind)) return false;
    found = static_cast<uint8_t>(cell_key(x, y));
    return true;
  });
  return found;
}

// ---- Jewels of a colour ----

uint8_t AutoPlayer::ai_find_chain_color() {
  const Cells b{board_};
  // Two fallbacks are gathered in one pass: any is a cell of the target colour in a group of
  // whatever size, big is one in a group of five or more. big outranks any, and a marble of the
  // colour outranks both.
  uint8_t any = kAiNone, big = kAiNone;
  for (const Group& g : board_.group_list()) {
    for (int8_t k : g) {
      const int x = gx(k), y = gy(k);
      if (!on_board(x, y)) return kAiNone;
      const GridObjSprite* o = b.at(x, y);
      if (!o) return kAiNone;
      if (kind::is_special(o->kind)) return static_cast<uint8_t>(k);
      if (o->kind != ai_target_kind_) continue;
      first_or_one_in(any, k, 5);
      if (g.size() > 4) {
        if (b.special_neighbour(x, y)) return static_cast<uint8_t>(k);
        first_or_four_in_five(big, k);
      }
    }
  }
  uint8_t marble = kAiNone;
  b.scan([&](int x, int y, const GridObjSprite& o) {
    // Marble kinds lie 43 above their jewel: target 1 looks for 44, target 6 for 49.
    if (o.kind != ai_target_kind_ + 43) return false;
    marble = static_cast<uint8_t>(cell_key(x, y));
    return true;
  });
  if (marble != kAiNone) return marble;
  return big != kAiNone ? big : any;
}

// ---- Obstacles beside groups ----

namespace {

// A group cell next to an obstacle of `kind`; a cell whose line preview points at it is taken at once.
template <typename Skip>
uint8_t group_cell_beside(const Cells& b, int8_t kind, Skip skip_group) {
  uint8_t result = kAiNone;
  for (const Group& g : b.v.group_list()) {
    if (skip_group(g)) continue;
    uint8_t candidate = kAiNone;
    for (int8_t k : g) {
      const GridObjSprite* cell = b.at(k);
      const int sub = cell ? cell->sub_kind : 0;
      bool aligned = false;
      each_neighbour(gx(k), gy(k), [&](int nx, int ny, int side) {
        const GridObjSprite* o = b.at(nx, ny);
        if (!o || o->kind != kind) return false;
        // Sides 0 and 1 lie in the cell's row, 2 and 3 in its column. A cell with a row preview
        // and the obstacle on its right is taken at once; with the obstacle above, it is only a
        // candidate, and any sides left are still tried.
        aligned = (side <= 1 && sub == 1) || (side >= 2 && sub == 2);
        if (!aligned) candidate = static_cast<uint8_t>(k);
        return aligned;
      });
      if (aligned) return static_cast<uint8_t>(k);
    }
    // Later groups overwrite earlier ones, so without an aligned preview the last group touching
    // the obstacle wins.
    if (candidate != kAiNone) result = candidate;
  }
  return result;
}

}  // namespace

uint8_t AutoPlayer::ai_find_block(char kind) {
  return group_cell_beside(Cells{board_}, static_cast<int8_t>(kind), [](const Group&) { return false; });
}

uint8_t AutoPlayer::ai_find_color_block(char kind) {
  const Cells b{board_};
  // Dice 22..27 belong to the jewel colours 1..6.
  return group_cell_beside(b, static_cast<int8_t>(kind), [&](const Group& g) {
    const GridObjSprite* first = g.empty() ? nullptr : b.at(*g.begin());
    // The first cell speaks for the whole group: kind 1 plus 21 is die 22, so only groups of the
    // die's colour remain.
    return !first || first->kind + 21 != kind;
  });
}

uint8_t AutoPlayer::ai_find_color_child_block(char overlay) {
  const Cells b{board_};
  for (const Group& g : board_.group_list())
    for (int8_t k : g) {
      const GridObjSprite* cell = b.at(k);
      if (!cell) continue;
      const bool beside = each_neighbour(gx(k), gy(k), [&](int nx, int ny, int) {
        const GridObjSprite* o = b.at(nx, ny);
        return o && o->kind == cell->kind && o->overlay_kind == overlay;
      });
      if (beside) return static_cast<uint8_t>(k);
    }
  return kAiNone;
}

uint8_t AutoPlayer::ai_find_not_ice() {
  const Cells b{board_};
  for (const Group& g : board_.group_list()) {
    bool touches_ice = false;
    for (int8_t k : g) {
      touches_ice = each_neighbour(gx(k), gy(k), [&](int nx, int ny, int) {
        const GridObjSprite* o = b.at(nx, ny);
        return o && o->kind == kind::ice;
      });
      if (touches_ice) break;
    }
    if (!touches_ice && !g.empty()) return static_cast<uint8_t>(*g.rbegin());
  }
  return kAiNone;
}

// ---- Groups worth turning into specials ----

uint8_t AutoPlayer::ai_find_make_missile_bomb() {
  int lowest = 0, highest = 0;
  if (ai_target_kind_ == kind::row_missile || ai_target_kind_ == kind::column_missile) {
    // Sizes 5 and 6 serve the missiles, 7 and 8 the bomb, 9 and more the marbles. 81 is nine
    // columns by nine rows, so no group is too big for the last range.
    lowest = 5, highest = 6;
  } else if (ai_target_kind_ == kind::bomb) {
    lowest = 7, highest = 8;
  } else if (kind::is_marble(ai_target_kind_)) {
    lowest = 9, highest = 81;
  } else {
    return kAiNone;
  }
  const Cells b{board_};
  uint8_t candidate = kAiNone;
  for (const Group& g : board_.group_list())
    for (int8_t k : g) {
      const GridObjSprite* o = b.at(k);
      // break drops the whole group, since group_size is read as a value its cells share.
      if (!o || o->group_size < lowest || o->group_size > highest) break;
      first_or_one_in(candidate, k, 5);
    }
  return candidate;
}

// Goes by size: nine or more is taken at once, seven or eight only if the bomb block around the
// cell holds something of use, five or six by a one in five draw per cell. The draw can fail for
// every cell: a lone group of five is passed over about one time in three (0.8 to the fifth
// power), and the plan moves to its next step.
uint8_t AutoPlayer::ai_find_change_chain() {
  const Cells b{board_};
  uint8_t result = kAiNone;
  for (const Group& g : board_.group_list())
    for (int8_t k : g) {
      const GridObjSprite* o = b.at(k);
      const int s = o ? o->group_size : 0;
      if (s < 5) break;
      if (s >= 9) return static_cast<uint8_t>(k);
      if (s >= 7) {
        const bool worth = reach_hits(kind::bomb, gx(k), gy(k), [&](int c, int r) {
          const GridObjSprite* t = b.at(c, r);
          // The overlays listed here count whatever the goal is; only the first test depends on
          // ai_target_kind_.
          return t && (t->kind == ai_target_kind_ || t->overlay_kind == 31 || t->overlay_kind == kind::web ||
                       t->overlay_kind == kind::spider);
        });
        if (worth) return static_cast<uint8_t>(k);
      } else if (std::rand() % 5 == 0) {
        result = static_cast<uint8_t>(k);
      }
    }
  return result;
}

// ---- Specials on the board that reach the goal ----

uint8_t AutoPlayer::ai_find_direct_missile_bomb(char kind) {
  const Cells b{board_};
  return direct_special(b, [&](int x, int y) {
    const GridObjSprite* o = b.at(x, y);
    return o && o->kind == kind;
  });
}

uint8_t AutoPlayer::ai_find_direct_spider_missile_bomb() {
  const Cells b{board_};
  return direct_special(b, [&](int x, int y) {
    const GridObjSprite* o = b.at(x, y);
    return o && o->overlay_kind == kind::spider;
  });
}

uint8_t AutoPlayer::ai_find_direct_child_missile_bomb() {
  const Cells b{board_};
  return direct_special(b, [&](int x, int y) {
    const GridObjSprite* o = b.at(x, y);
    // Compares overlays with ai_target_kind_, so the caller must have set it to an overlay kind.
    return o && o->overlay_kind == ai_target_kind_;
  });
}

uint8_t AutoPlayer::ai_find_direct_bubble_missile_bomb() {
  const Cells b{board_};
  // The bubble is asked for by position, so a covered cell counts even when it holds no object.
  return direct_special(b, [&](int x, int y) { return b.bubble(x, y); });
}

// ---- Previews that reach the goal ----

uint8_t AutoPlayer::ai_find_change_chain_block(char kind) {
  const Cells b{board_};
  uint8_t candidate = kAiNone;
  for (const Group& g : board_.group_list())
    for (int8_t k : g) {
      const GridObjSprite* o = b.at(k);
      if (!o || o->sub_kind < 1 || o->sub_kind > 3) continue;
      const bool reaches = reach_hits(preview_special(o->sub_kind), gx(k), gy(k), [&](int x, int y) {
        const GridObjSprite* t = b.at(x, y);
        return t && t->kind == kind;
      });
      // Unlike the overlay and bubble searches, this one accepts bomb previews as well and spreads
      // its choice by a draw.
      if (reaches) first_or_one_in(candidate, k, 5);
    }
  return candidate;
}

uint8_t AutoPlayer::ai_find_change_chain_child_block(char overlay) {
  const Cells b{board_};
  return first_line_preview(b, [&](int x, int y) {
    const GridObjSprite* t = b.at(x, y);
    return t && t->overlay_kind == overlay;
  });
}

uint8_t AutoPlayer::ai_find_change_chain_bubble_block() {
  const Cells b{board_};
  return first_line_preview(b, [&](int x, int y) { return b.bubble(x, y); });
}

uint8_t AutoPlayer::ai_find_change_chain_next(char kind) {
  const Cells b{board_};
  return turned_line_preview(b, [&](int x, int y) {
    const GridObjSprite* t = b.at(x, y);
    return t && t->kind == kind;
  });
}

uint8_t AutoPlayer::ai_find_change_child_chain_next(char overlay) {
  const Cells b{board_};
  return turned_line_preview(b, [&](int x, int y) {
    const GridObjSprite* t = b.at(x, y);
    return t && t->overlay_kind == overlay;
  });
}

uint8_t AutoPlayer::ai_find_change_bubble_chain_next() {
  const Cells b{board_};
  return turned_line_preview(b, [&](int x, int y) { return b.bubble(x, y); });
}

// ---- Characters ----

uint8_t AutoPlayer::ai_find_missile_v(char x) {
  // Takes a column and returns a row, unlike the searches that return keys; the lowest column
  // missile wins.
  if (x < 0 || x >= kCols) return kAiNone;
  for (int y = kFirstRow; y <= kLastRow; ++y)
    if (board_.object(static_cast<int>(x), y) && board_.object(static_cast<int>(x), y)->kind == kind::column_missile)
      return static_cast<uint8_t>(y);
  return kAiNone;
}

uint8_t AutoPlayer::ai_find_chain_h(char x, char y) {
  const Cells b{board_};
  // Starting at the character's row admits only previews below it, and each hit lowers the bar.
  // For a character in row 6, previews met in rows 4, 5 and 2 leave the one in row 2.
  int best_row = y;
  uint8_t low = kAiNone, small = kAiNone;
  bool column_mark = false;
  for (const Group& g : board_.group_list()) {
    const bool big = g.size() >= 5;
    for (int8_t k : g) {
      const int cx = gx(k), cy = gy(k);
      if (!big) {
        first_or_one_in(small, k, 3);
        continue;
      }
      if (b.special_neighbour(cx, cy)) return static_cast<uint8_t>(k);
      const GridObjSprite* o = b.at(k);
      const bool row_preview = o && kind::is_jewel(o->kind) && o->sub_kind == 1;
      if (row_preview && cy < best_row) {
        low = static_cast<uint8_t>(k);
        best_row = cy;
      }
      if (row_preview && cx == x) column_mark = true;
    }
  }
  // A row preview in the character's own column hands the turn to a group under five cells, even
  // if low was found.
  if (column_mark && small != kAiNone) return small;
  return low;
}
