// The shuffle: a board with neither a group nor a special fades out, plays
// the shuffling animation, has its plain jewels redistributed so that two of
// one colour stand side by side, and fades back in. Only jewels without an
// overlay change places; every other cell keeps what it holds. When no pair
// can be made a stage is lost, and a challenge ends with its result.
#include <cstdlib>
#include <vector>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "screens/game_popups.h"
#include "screens/hud.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr float kQuietBeforeShuffle = 0.6f;
constexpr float kFadeSeconds = 0.2f;

bool free_for_shuffle(const GridObjSprite* o) {
  return o && kind::is_jewel(o->kind) && o->overlay_kind == 0 && o->move_state == motion::at_rest;
}

}  // namespace

void HintShuffle::reset() {
  shuffle_state_ = shuffle_step::none;
  shuffle_timer_ = 0;
  hint_counter_ = 0;
  hint_list_.clear();
}

void HintShuffle::fade_board(bool in) {
  std::set<GridObjSprite*> seen;
  for (int x = 0; x < kCols; ++x) {
    for (int y = kFirstRow; y <= kLastRow; ++y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !seen.insert(o).second) continue;
      o->run_action(engine::FadeTo::create(kFadeSeconds, in ? 255 : 0));
    }
  }
  for (GridObjSprite* bubble : layer_.board().bubble_grid())
    if (bubble) bubble->run_action(engine::FadeTo::create(kFadeSeconds, in ? 255 : 0));
}

bool HintShuffle::shuffle_waiting() const {
  return layer_.turn().game_state() == turn::play && !layer_.specials().colour_combo_active() &&
         layer_.board().special_key() == kNoKey && layer_.board().group_list().empty() &&
         shuffle_state_ == shuffle_step::none;
}

void HintShuffle::shuffle_trigger_proc(float dt) {
  if (!shuffle_waiting()) return;
  // After the last move the stage is decided first: a board bought more moves for shuffles then.
  if (ex_cPlaytype == play_type::stage && layer_.score_goals().moves_left() < 1) return;
  // A booster missile counts as a missile in flight; a booster at work is a board still moving.
  if (!layer_.specials().missiles_flying() && !layer_.boosters().drill_active()) shuffle_timer_ += dt;
  // Nothing may start moving once the board has faded out: a refill still to come waits too.
  if (shuffle_timer_ < kQuietBeforeShuffle || layer_.board().objects_moving() || layer_.board().refill_pending() ||
      layer_.boosters().item_busy() || layer_.specials().marble_busy())
    return;
  fade_board(false);
  shuffle_state_ = shuffle_step::fading_out;
  shuffle_timer_ = 0;
  layer_.refresh_input();
}

void HintShuffle::shuffle_sequence_proc(float dt) {
  switch (shuffle_state_) {
    case shuffle_step::fading_out: {
      shuffle_timer_ += dt;
      if (shuffle_timer_ <= kFadeSeconds) return;
      shuffle_state_ = shuffle_step::animating;
      layer_.specials().play_flagged_effect("ani/game/event_shuffling",
                                            {layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2,
                                             layer_.board().visible_origin()[1] + layer_.board().visible_size()[1] / 2},
                                            zorder::effect, g_cShuffleAniDone);
      return;
    }
    case shuffle_step::animating:
      if (g_cShuffleAniDone != 1) return;
      g_cShuffleAniDone = 0;
      shuffle_state_ = shuffle_step::shuffled;
      jewelry_shuffle();
      return;
    case shuffle_step::shuffled:
      if (layer_.turn().game_state() != turn::play) return;
      shuffle_timer_ = 0;
      shuffle_state_ = shuffle_step::fading_in;
      fade_board(true);
      return;
    case shuffle_step::fading_in:
      if (layer_.turn().game_state() != turn::play) return;
      shuffle_timer_ += dt;
      if (shuffle_timer_ <= kFadeSeconds) return;
      shuffle_state_ = shuffle_step::none;
      layer_.refresh_input();  // under a popup opened meanwhile the input stays that popup's
      return;
    default:
      return;
  }
}

void HintShuffle::jewelry_shuffle() {
  if (layer_.boosters().booster_armed()) layer_.boosters().item_end_proc();
  std::srand(static_cast<unsigned>(engine::clock::wall_seconds()));

  int cell_z[kCols][kRowsWithEdges] = {};
  std::vector<GridObjSprite*> by_colour[7];
  std::vector<int8_t> free_cells;  // scan order
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = kFirstRow; y <= kLastRow; ++y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!free_for_shuffle(o)) continue;
      cell_z[x][y] = o->local_z_order();
      by_colour[o->kind].push_back(o);
      free_cells.push_back(cell_key(x, y));
    }
  }
  const int n = static_cast<int>(free_cells.size());
  int pair_colour = 0;
  for (int c = 1; c <= 6 && pair_colour == 0; ++c)
    if (by_colour[c].size() >= 2) pair_colour = c;
  if (pair_colour == 0) {
    shuffle_lose();
    return;
  }

  auto is_free = [&](int x, int y) { return on_board(x, y) && free_for_shuffle(layer_.board().obj_grid()[x][y]); };
  int8_t pair[2] = {-1, -1};
  bool found = false;
  for (int x = 0; x < kCols; ++x) {
    for (int y = kFirstRow; y <= kLastRow; ++y) {
      if (!is_free(x, y)) continue;
      const int neighbours[2][2] = {{x + 1, y}, {x, y + 1}};
      for (const auto& nb : neighbours) {
        if (!is_free(nb[0], nb[1])) continue;
        if (found && std::rand() % 5 != 0) continue;
        found = true;
        pair[0] = cell_key(x, y);
        pair[1] = cell_key(nb[0], nb[1]);
      }
    }
  }
  if (!found) {
    shuffle_lose();
    return;
  }

  auto move_to = [&](GridObjSprite* o, int8_t key) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    o->grid_x = x;
    o->grid_y = y;
    if (o->local_z_order() != cell_z[x][y]) layer_.reorder_child(o, cell_z[x][y]);
    o->set_position(layer_.board().cell_center(x, y));
    layer_.board().set_cell(x, y, o);
  };
  std::vector<GridObjSprite*>& pair_list = by_colour[pair_colour];
  for (int i = 0; i < 2; ++i) {
    move_to(pair_list.front(), pair[i]);
    pair_list.erase(pair_list.begin());
    std::erase(free_cells, pair[i]);
  }
  // The other jewels go to the remaining cells in a random order.
  std::vector<int8_t> order;
  for (int i = 0; i < n - 2; ++i) {
    const auto pick = free_cells.begin() + std::rand() % (n - 2 - i);
    order.push_back(*pick);
    free_cells.erase(pick);
  }
  size_t next = 0;
  for (int c = 1; c <= 6; ++c)
    for (GridObjSprite* o : by_colour[c]) move_to(o, order[next++]);
  layer_.board().regroup_board(false);
  playEffect("snd/10.ogg");
}

void HintShuffle::shuffle_lose() {
  if (ex_cPlaytype == play_type::stage) {
    layer_.turn().enter_over();
    shuffle_state_ = shuffle_step::gave_up;
    layer_.refresh_input();
    fade_board(true);
    layer_.schedule_once([layer = &layer_](float t) { layer->popups().cb_resultTimer(t); }, 1.0f, "result");
  } else if (ex_cPlaytype == play_type::challenge) {
    // No pair can ever form again: the challenge ends as when its gauge runs out.
    layer_.score_goals().set_target_score(0);
    if (layer_.hud().gauge_fill()) layer_.hud().gauge_fill()->set_visible(false);
    layer_.turn().restart_timer();
    layer_.turn().enter_over();
    shuffle_state_ = shuffle_step::gave_up;
    layer_.refresh_input();
    fade_board(true);
  } else if (ex_cPlaytype == play_type::versus) {
    // The race has no end but the score: no pair can form again, so it goes on on a fresh board, its score kept.
    const int32_t kept = layer_.score_goals().score();
    layer_.clear_board_for_restart(false);
    layer_.board().create_map_object();
    layer_.score_goals().set_score(kept);
    layer_.board().regroup_board();
    layer_.refresh_input();
  }
}
