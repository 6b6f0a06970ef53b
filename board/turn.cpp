// The turn state machine: the end of a stage (clear, bonus, result), a lost
// stage, the end of a challenge game; and whether the board is at rest.
#include "board/turn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "board/board_events.h"
#include "board/game_layer.h"
#include "engine/actions.h"
#include "engine/skeleton.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr float kBonusTick = 0.3f;
constexpr int32_t kUnusedMovePoints = 3000;

// Top-left cell of one of the nine 3x3 zones, numbered in reading order from the top.
int8_t zone_left(int z) { return static_cast<int8_t>(3 * (z % 3)); }
int8_t zone_top(int z) { return static_cast<int8_t>(9 - 3 * (z / 3)); }

}  // namespace

bool Board::objects_moving() const {
  if (chr_leaving_ > 0) return true;  // out of the grid, but still on its way off the board
  for (int x = 0; x < kCols; ++x) {
    for (int y = column_rows_[x][0]; y <= column_rows_[x][1]; ++y)
      if (obj_grid_[x][y] && obj_grid_[x][y]->move_state != motion::at_rest) return true;
    // An object passing a warp is on its way; one waiting in the warp is not.
    if (GridObjSprite* o = obj_grid_[x][0]; o && o->is_visible() && o->move_state != motion::at_rest) return true;
  }
  return false;
}

bool Board::board_settled() const { return !layer_.board_events().missiles_flying() && !objects_moving(); }

bool Board::special_on_board() const {
  for (int x = 0; x < kCols; ++x)
    for (int y = column_rows_[x][0]; y <= column_rows_[x][1]; ++y)
      if (obj_grid_[x][y] && kind::is_special(obj_grid_[x][y]->kind)) return true;
  return false;
}

Turn::Turn(GameLayer& layer) : layer_(layer) {}

void Turn::draw_bonus_zone_order() {
  int8_t pool[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 9; ++i) {
    const int k = std::rand() % (9 - i);
    bonus_zone_order_[i] = pool[k];
    std::memmove(pool + k, pool + k + 1, static_cast<size_t>(8 - i - k));
  }
}

void Turn::stage_turn_step(float dt) {
  switch (game_state_) {
    case turn::play:
      if (layer_.board_events().moves_left() > 0 || layer_.board_events().colour_combo_active()) return;
      state_timer_ += dt;
      if (state_timer_ > 1.0f && layer_.board().board_settled()) {
        game_state_ = turn::over;  // out of moves with the goal still open: the stage is lost
        layer_.schedule_once([layer = &layer_](float t) { layer->board_events().cb_resultTimer(t); }, 0.5f, "result");
      }
      return;
    case turn::goal_reached:
      if (layer_.board_events().colour_combo_active() || layer_.board_events().missiles_flying()) return;
      state_timer_ += dt;
      if (state_timer_ > 1.5f && !layer_.board().objects_moving()) {
        playEffect("snd/37.ogg");
        state_timer_ = 0;
        game_state_ = turn::clear_animation;
        show_clear_animation();
      }
      return;
    case turn::clear_animation:
      state_timer_ += dt;
      if (state_timer_ > 1.0f) {
        state_timer_ = 0;
        game_state_ = turn::bonus_decision;
      }
      return;
    case turn::bonus_decision:
      state_timer_ += dt;
      if (state_timer_ <= 1.0f) return;
      if (layer_.board_events().moves_left() > 0) {
        stopEffect();
        game_state_ = turn::moves_to_specials;
      } else if (layer_.board().special_on_board()) {
        stopEffect();
        game_state_ = turn::fire_specials;
      } else {
        result_decision(0.5f);
        return;
      }
      bonus_zone_ = 0;
      state_timer_ = 0;
      return;
    case turn::moves_to_specials:
      if (layer_.board_events().moves_left() < 1) return;
      state_timer_ += dt;
      if (state_timer_ >= kBonusTick) {
        state_timer_ = 0;
        bonus_convert_step();
      }
      return;
    case turn::fire_specials:
      state_timer_ += dt;
      if (state_timer_ >= kBonusTick) {
        state_timer_ = 0;
        bonus_fire_step();
      }
      return;
    case turn::last_effects:
      if (layer_.board().board_settled()) result_decision(state_timer_);
      return;
    default:
      return;
  }
}

void Turn::show_clear_animation() {
  auto* clear =
      engine::SkeletonAnimation::create_with_json_file("ani/game/event_clear.json", "ani/game/event_clear.atlas", 1);
  if (!clear) return;
  clear->set_position(layer_.board().visible_origin()[0] + layer_.board().visible_size()[0] / 2,
                      layer_.board().visible_origin()[1] + layer_.board().visible_size()[1] / 2);
  layer_.add_child(clear, zorder::popup);
  clear->set_complete_listener([clear](int, int) { clear->remove_from_parent(); });
  if (!clear->set_animation(0, "animation", false)) clear->remove_from_parent();
}

void Turn::bonus_convert_step() {
  bool converted = false;
  for (int tries = 0; tries < 9 && !converted; ++tries) {
    const int z = bonus_zone_order_[bonus_zone_];
    converted = layer_.board_events().result_make_missile_bomb(zone_left(z), zone_top(z));
    bonus_zone_ = static_cast<int8_t>(bonus_zone_ >= 8 ? 0 : bonus_zone_ + 1);
  }
  if (!converted) {
    game_state_ = turn::fire_specials;
    bonus_zone_ = 0;
    state_timer_ = 0;
    layer_.board_events().add_score(kUnusedMovePoints *
                                    layer_.board_events().moves_left());  // moves nothing could be made of
    layer_.board_events().score_proc(-1, -1, 0);                          // the stars follow the score
  } else if (layer_.board_events().moves_left() == 0) {
    game_state_ = turn::fire_specials;
    bonus_zone_ = 0;
    state_timer_ = 0;
  }
}

void Turn::bonus_fire_step() {
  const int z = bonus_zone_;
  if (z >= 9) {
    if (layer_.board().board_settled()) bonus_fire_everything();
    return;
  }
  if (z == 3 || z == 6) {
    // A new band of zones waits until the one above has fallen.
    if (layer_.board().objects_moving()) return;
    layer_.board().next_blast_serial();
    bool fired = false;
    while (!fired && bonus_zone_ <= 8) {
      fired = layer_.board_events().result_missile_bomb_exec(zone_left(bonus_zone_), zone_top(bonus_zone_));
      ++bonus_zone_;
    }
    return;
  }
  layer_.board().next_blast_serial();
  layer_.board_events().result_missile_bomb_exec(zone_left(z), zone_top(z));
  if (z == 2 || z == 5 || z == 8) {
    layer_.board().settle_board();
  }
  ++bonus_zone_;
}

void Turn::bonus_fire_everything() {
  state_timer_ = 0.8f;
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = layer_.board().column_rows()[x][0]; y <= layer_.board().column_rows()[x][1] && y >= 1; ++y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !kind::is_special(o->kind) || o->move_state != motion::at_rest)
        continue;  // one fired by a chain is held
      layer_.board_events().bonus_fire_special(x, y, o->kind, o->aux_value == 1);
      state_timer_ = 1.2f;
    }
  }
  game_state_ = turn::last_effects;
}

void Turn::result_decision(float delay) {
  const int16_t stage = ex_nProbIdx;
  const int8_t review = ex_cInfo[2];
  // Stars of this play and of every stage before it, in a byte as they add up; the test follows each addition.
  int8_t stars = layer_.board_events().stars_earned();
  auto passes = [&](int limit) {
    for (int i = 0; i < stage && i < kStageCount; ++i) {
      stars = static_cast<int8_t>(stars + ex_cProb[i]);
      if (stars > limit) return true;
    }
    return false;
  };
  // A review request that does not open leaves the chest's spin its turn: the chest never stays on a cleared stage.
  if (stage >= 4 && review == 0 && passes(14)) {
    layer_.board_events().view_review_popup(popup_id::first_review);
    return;
  }
  if (stage >= 9 && review == 1 && passes(29)) {
    layer_.board_events().view_review_popup(popup_id::second_review);
    return;
  }
  if (stage == ex_nTreasureIdx && stage > 0) {
    layer_.board_events().view_spin_popup(popup_id::lucky_spin);
    return;
  }
  game_state_ = turn::result;
  layer_.schedule_once([layer = &layer_](float t) { layer->board_events().cb_resultTimer(t); }, delay, "result");
}

void Turn::challenge_turn_step(float dt) {
  if (game_state_ != turn::over) return;
  state_timer_ += dt;
  if (state_timer_ <= 1.0f || !layer_.board().board_settled()) return;
  game_state_ = turn::play;
  if (layer_.board_events().target_score() < 1) {
    layer_.board_events().view_result();
    layer_.board().find_all_chain();
    return;
  }
  // The cascade of the last move refilled the gauge: play goes on.
  state_timer_ = 0;
  layer_.refresh_input();
  layer_.board().regroup_board(true);
}
