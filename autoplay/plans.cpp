// The automatic player's plans: for each stage goal the order in which the
// searches are tried. The first tap the board accepts ends the plan.
#include <cstdlib>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "state/globals.h"

// Splits the key by its decimal digits: 47 gives 4 as the first argument and 7 as the second.
// kAiNone comes back as false without a touch, so a search can stand directly inside the call and
// a plan falls through to its next line.
bool AutoPlayer::ai_tap(uint8_t key) {
  if (key == kAiNone) return false;
  return ai_touch_begin(static_cast<char>(key / 10), static_cast<char>(key % 10));
}

bool AutoPlayer::ai_proc() {
  if (board_.game_state() != turn::play) return false;
  if (ex_cPlaytype != play_type::stage) {
    // Challenge and versus: points, so specials and the specials groups of five or more would make.
    uint8_t candidate = kAiNone;
    for (const CellGroup& group : board_.group_list()) {
      for (int8_t k : group) {
        const GridObjSprite* o = board_.object(key_x(k), key_y(k));
        if (o && kind::is_special(o->kind) && ai_tap(static_cast<uint8_t>(k))) return true;
        // The size test comes after the check for a special, so a special in a group of two is
        // still tapped, while plain cells of groups under five are passed over.
        if (group.size() < 5) continue;
        const int x = key_x(k), y = key_y(k);
        auto special = [&](int nx, int ny) {
          return board_.object(nx, ny) && kind::is_special(board_.object(nx, ny)->kind);
        };
        if (((x >= 1 && special(x - 1, y)) || (x <= 7 && special(x + 1, y)) || (y >= 2 && special(x, y - 1)) ||
             (y <= 8 && special(x, y + 1))) &&
            ai_tap(static_cast<uint8_t>(k)))
          return true;
        // The first cell is taken without a draw, and each later one replaces it one time in five.
        // The candidate stays kAiNone when no group has five cells, and the two fallbacks below
        // then decide.
        if (candidate == kAiNone || std::rand() % 5 == 0) candidate = static_cast<uint8_t>(k);
      }
    }
    if (ai_tap(candidate)) return true;
    if (ai_tap(ai_first_special())) return true;
    return ai_tap(ai_find_chain(false));
  }

  // Some searches read this field instead of an argument, so it must be set before they run.
  // ai_block_below_character overwrites it in the middle of a turn; this line brings it back to
  // the goal on the next stage call.
  ai_target_kind_ = board_.goal_type();
  const int8_t t = ai_target_kind_;
  if (kind::is_jewel(t)) return ai_tap(ai_find_chain_color()) || ai_find_etc();
  if (t >= kind::first_character && t <= kind::last_character) return ai_proc_2();
  if (t == kind::can_cracked) return ai_proc_7();
  if (t == kind::white_dice || t == kind::block2x2) return ai_tap(ai_find_block(t)) || ai_find_etc();
  if (kind::is_dice(t)) return ai_tap(ai_find_color_block(t)) || ai_find_etc();
  if (t == kind::ice) return ai_proc_10();
  if (t >= kind::row_missile && t <= kind::first_marble) return ai_proc_6();
  if (t == kind::web) return ai_proc_5();
  if (t == kind::bubble) return ai_proc_8();
  return false;  // a goal the automatic player does not know
}

// Tries what serves the target first and falls back to any useful group last.
// ai_find_change_chain_next answers 0 for yes instead of giving a key, so its result is compared
// and not tapped; ai_find_chain(true) then chooses the group.
bool AutoPlayer::ai_find_etc() {
  const int8_t t = ai_target_kind_;
  if (ai_tap(ai_find_direct_missile_bomb(t))) return true;
  if (ai_tap(ai_find_change_chain_block(t))) return true;
  if (ai_find_change_chain_next(t) == 0 && ai_tap(ai_find_chain(true))) return true;
  if (ai_tap(ai_find_change_chain())) return true;
  if (ai_tap(ai_first_special())) return true;
  return ai_tap(ai_find_chain(false));
}

bool AutoPlayer::ai_proc_7() {
  // Both kinds of can get a full round before the fallbacks, the cracked one first. When
  // ai_block_below_character enters with a plain can as target, both rounds look for plain cans.
  for (const int8_t t : {ai_target_kind_, kind::can}) {
    if (ai_tap(ai_find_direct_missile_bomb(t))) return true;
    if (ai_tap(ai_find_change_chain_block(t))) return true;
    if (ai_find_change_chain_next(t) == 0 && ai_tap(ai_find_chain(true))) return true;
  }
  if (ai_tap(ai_find_chain_plus())) return true;
  if (ai_tap(ai_find_change_chain())) return true;
  if (ai_tap(ai_first_special())) return true;
  return ai_tap(ai_find_chain(false));
}

bool AutoPlayer::ai_proc_5() {
  if (ai_tap(ai_find_direct_spider_missile_bomb())) return true;
  if (ai_tap(ai_find_change_chain_child_block(kind::spider))) return true;
  if (ai_find_change_child_chain_next(kind::spider) == 0 && ai_tap(ai_find_chain(true))) return true;
  if (ai_tap(ai_find_color_child_block(kind::web))) return true;
  // Looks for the overlay stored in ai_target_kind_, not a fixed one: webs when the goal calls
  // this plan, spiders when it was entered for a spider under a character.
  if (ai_tap(ai_find_direct_child_missile_bomb())) return true;
  if (ai_tap(ai_find_change_chain_child_block(kind::web))) return true;
  if (ai_find_change_child_chain_next(kind::web) == 0 && ai_tap(ai_find_chain(true))) return true;
  if (ai_tap(ai_find_chain_plus())) return true;
  if (ai_tap(ai_find_change_chain())) return true;
  if (ai_tap(ai_first_special())) return true;
  return ai_tap(ai_find_chain(false));
}

bool AutoPlayer::ai_proc_6() {
  if (ai_tap(ai_find_make_missile_bomb())) return true;
  if (ai_tap(ai_find_chain_plus())) return true;
  if (ai_tap(ai_first_special())) return true;
  return ai_tap(ai_find_chain(true));
}

bool AutoPlayer::ai_proc_8() {
  // The group with the most cells under bubbles gives its last covered cell.
  uint8_t covered = kAiNone;
  size_t most = 0;
  for (const CellGroup& group : board_.group_list()) {
    size_t count = 0;
    uint8_t last = kAiNone;
    for (int8_t k : group) {
      const int x = key_x(k), y = key_y(k);
      if (on_board(x, y) && board_.bubble(x, y)) {
        ++count;
        last = static_cast<uint8_t>(k);
      }
    }
    // Strictly more, so the first of equal groups wins and a count of zero leaves covered at
    // kAiNone. Counts of 2, 3 and 3 pick the second group.
    if (count > most) {
      most = count;
      covered = last;
    }
  }
  if (ai_tap(covered)) return true;
  if (ai_tap(ai_find_direct_bubble_missile_bomb())) return true;
  if (ai_tap(ai_find_change_chain_bubble_block())) return true;
  if (ai_find_change_bubble_chain_next() == 0 && ai_tap(ai_find_chain(true))) return true;
  return ai_find_etc();
}

bool AutoPlayer::ai_proc_10() {
  int ice = 0;
  // The count decides between two opposite plans. With 3 blocks and 5 still wanted, groups beside
  // ice are avoided; with 3 blocks and 3 wanted, or with 5 blocks whatever is wanted, they are
  // sought.
  for (int x = 0; x < kCols; ++x)
    for (int y = board_.column_bottom(x); y <= board_.column_top(x); ++y)
      if (board_.object(x, y) && board_.object(x, y)->kind == kind::ice) ++ice;
  // Few blocks left and the goal wants more: keep away from them so they grow.
  if (ice > 4 || ice >= board_.goal_left()) return ai_tap(ai_find_block(kind::ice)) || ai_find_etc();
  // When every group touches the ice, standing still would end nothing: any
  // group will do, or a special when no group is left.
  return ai_tap(ai_find_not_ice()) || ai_tap(ai_find_chain(false)) || ai_tap(ai_first_special());
}

// Walks down the column from the cell under (x, y); the nearest obstacle chooses the plan. The
// return value says only that an obstacle was found, while tapped says whether that plan's tap was
// accepted. ai_target_kind_ is changed because the plans and ai_find_etc read it, and it is not
// put back here.
bool AutoPlayer::ai_block_below_character(int8_t x, int8_t y, bool& tapped) {
  for (int r = y - 1; r >= board_.column_bottom(x) && r >= 1; --r) {
    const GridObjSprite* o = board_.object(x, r);
    if (!o) continue;
    const int8_t k = o->kind;
    if (k == kind::can_cracked || k == kind::can) {
      ai_target_kind_ = k;
      tapped = ai_proc_7();
    } else if (k == kind::white_dice) {
      ai_target_kind_ = k;
      tapped = ai_tap(ai_find_block(k)) || ai_find_etc();
    } else if (kind::is_dice(k)) {
      ai_target_kind_ = k;
      tapped = ai_tap(ai_find_color_block(k)) || ai_find_etc();
    } else if (o->overlay_kind == kind::web || o->overlay_kind == kind::spider) {
      ai_target_kind_ = o->overlay_kind;
      tapped = ai_proc_5();
    } else if (k == kind::ice) {
      ai_target_kind_ = k;
      tapped = ai_proc_10();
    } else {
      continue;
    }
    return true;
  }
  return false;
}

bool AutoPlayer::ai_proc_2() {
  const int8_t t = ai_target_kind_;
  character_cells_.clear();
  for (int x = 0; x < kCols; ++x)
    for (int y = board_.column_bottom(x); y <= board_.column_top(x); ++y)
      if (board_.object(x, y) && board_.object(x, y)->kind == t) character_cells_.push_back(cell_key(x, y));
  if (character_cells_.empty()) return ai_find_etc();

  for (int8_t cell : character_cells_) {
    const int x = key_x(cell), y = key_y(cell);
    // ai_find_missile_v gives a row, not a key, so kAiNone has to be ruled out before cell_key
    // builds a key from it.
    if (const uint8_t row = ai_find_missile_v(static_cast<char>(x)); row != kAiNone && ai_tap(cell_key(x, row)))
      return true;
    bool tried = false;
    for (const CellGroup& group : board_.group_list()) {
      for (int8_t k : group) {
        const GridObjSprite* o = board_.object(key_x(k), key_y(k));
        if (key_x(k) != x || !o || !kind::is_jewel(o->kind) || o->sub_kind != 2) continue;
        if (ai_tap(static_cast<uint8_t>(k))) return true;
        tried = true;
        break;
      }
      if (tried) break;
    }
    if (ai_tap(ai_find_chain_h(static_cast<char>(x), static_cast<char>(y)))) return true;
  }

  // From here on only the first character counts: by the order of the scan above, the lowest one
  // in the leftmost column that holds any.
  const int8_t first = character_cells_.front();
  const auto x = static_cast<int8_t>(key_x(first)), y = static_cast<int8_t>(key_y(first));
  // Once an obstacle is found its plan has the last word, even when no tap was accepted.
  if (bool tapped = false; ai_block_below_character(x, y, tapped)) return tapped;

  // A group reaching under the character.
  const int8_t below = cell_key(x, y - 1);
  const CellGroup* best = nullptr;
  size_t most = 0;
  for (const CellGroup& group : board_.group_list()) {
    if (group.count(below)) return ai_tap(static_cast<uint8_t>(below)) || ai_find_etc();
    size_t count = 0;
    for (int8_t k : group)
      if (key_x(k) == x && key_y(k) < y) ++count;
    if (count > most) {
      most = count;
      best = &group;
    }
  }
  // best has the most cells lower down in the character's column, but its last cell, the one
  // tapped, may lie in another column.
  if (best && most >= 1) return ai_tap(static_cast<uint8_t>(*best->rbegin())) || ai_find_etc();
  return ai_find_etc();
}
