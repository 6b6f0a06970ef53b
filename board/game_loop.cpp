// The per-frame step of the game screen and the turn state machine: the end
// of a stage (clear, bonus, result), a lost stage, the end of a challenge game.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/actions.h"
#include "engine/skeleton.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/hud.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

// Seconds gathered before each step of the end-of-stage bonus, both while moves become specials
// and while zones fire.
constexpr float kBonusTick = 0.3f;
constexpr int32_t kUnusedMovePoints = 3000;

// Top-left cell of one of the nine 3x3 zones, numbered in reading order from the top.
int8_t zone_left(int z) { return static_cast<int8_t>(3 * (z % 3)); }
// Rows count upwards, so the top band starts at row 9: zone 4 has its top-left cell at column 3,
// row 6, and zone 8 at column 6, row 3.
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

// A missile can still be in flight while every object rests, so both are asked before a turn is
// judged over.
bool Board::board_settled() const { return !layer_.specials().missiles_flying() && !objects_moving(); }

// Counts a special whether it rests or moves, but looks only from the lowest to the highest row of
// each column.
bool Board::special_on_board() const {
  for (int x = 0; x < kCols; ++x)
    for (int y = column_rows_[x][0]; y <= column_rows_[x][1]; ++y)
      if (obj_grid_[x][y] && kind::is_special(obj_grid_[x][y]->kind)) return true;
  return false;
}

// Answers the one-shot flags first, then steps the turn, and only then the automatic player, the
// hint and the flights, so these see the state the turn has just left. An early return skips
// everything below it, the input refresh included.
void GameLayer::update(float dt) {
  if (ex_cPlaytype == play_type::versus) {
    if (!versus().versus_frame_proc(dt)) return;
  } else {
    // Each of these flags is lowered before its call, so one raising is answered once.
    if (ex_cCharge == 1) {
      ex_cCharge = 0;
      if (ex_cPopup == popup_id::shop) popups().view_shop_popup_gold();
    }
    if (ex_bCall) {
      // Back from the background: a game in play pauses.
      ex_bCall = false;
      if (ex_cPopup == popup_id::none && hud().hud_menu() && hud().hud_menu()->is_enabled() && !ex_bFullAd) {
        if (auto_player().auto_on() == 1) auto_player().auto_off_proc();
        popups().view_pause_popup();
      }
      // Lowered whether or not the pause opened: a raised flag holds back the pause of one return
      // only.
      ex_bFullAd = false;
      return;
    }
  }
  if (g_cRltPopupView == 1) {
    g_cRltPopupView = 0;
    popups().result_after_clear_animation();
  }
  if (g_cStarAniDone == 1) {
    g_cStarAniDone = 0;
    // One flag serves all three stars; the tag tells which of them were animating.
    for (int star = 0; star < 3; ++star)
      if (hud().gauge_stars()[star] && hud().gauge_stars()[star]->tag() == game_tag::star_animating)
        hud().view_gauge_star(star);
  }
  if (g_cHammerAniDone == 1) {
    g_cHammerAniDone = 0;
    boosters().cb_item_hammer_done();
  }
  if (ex_cPlaytype == play_type::stage)
    turn().stage_turn_step(dt);
  else if (ex_cPlaytype == play_type::challenge)
    turn().challenge_turn_step(dt);
  if (ex_cPopup == popup_id::lucky_spin) popups().spin_proc(dt);
  if (auto_player().auto_play_counts()) auto_player().auto_play_proc(dt);
  hint_shuffle().hint_shuffle_proc(dt);
  if (specials().colour_combo_active()) specials().color_combo_proc(dt);
  boosters().drill_flight_proc(dt);
  specials().missile_flight_proc(dt);
  // Whatever this frame changed, the next frame's input follows the rule.
  refresh_input();
}

// Returns 0 as soon as update() would have more to do than count time, so a new per-frame task in
// update() needs its own test here. Otherwise the hint's answer becomes the automatic player's
// limit, and the smaller wins: if the hint allows 40 frames and the player 25, the result is 25.
int GameLayer::quiet_frames(int limit, float dt) const {
  if (ex_cPlaytype != play_type::stage && ex_cPlaytype != play_type::challenge) return 0;
  if (ex_cCharge == 1 || ex_bCall || g_cRltPopupView == 1 || g_cStarAniDone == 1 || g_cHammerAniDone == 1) return 0;
  if (turn().game_state() != turn::play || ex_cPopup != popup_id::none) return 0;
  if (ex_cPlaytype == play_type::stage && score_goals().moves_left() <= 0)
    return 0;  // the turn step counts towards the loss
  if (specials().colour_combo_active() || specials().marble_busy() || boosters().drill_active() ||
      specials().missiles_flying() || tutorial().tutorial_running())
    return 0;
  if (hint_shuffle().shuffle_state() != shuffle_step::none || hint_shuffle().shuffle_waiting()) return 0;
  if (result_shown()) return 0;
  int quiet = hint_shuffle().hint_quiet_frames(limit);
  if (auto_player().auto_play_counts()) quiet = std::min(quiet, auto_player().ai_quiet_frames(quiet, dt));
  return quiet;
}

// Stands in for that many update() calls, so frames must not exceed what quiet_frames() has just
// allowed; only these two clocks are moved on.
void GameLayer::pass_quiet_frames(int frames, float dt) {
  auto_player().pass_quiet_frames(frames, dt);
  hint_shuffle().pass_quiet_frames(frames);
}

Turn::Turn(GameLayer& layer) : layer_(layer) {}

// Shuffles the nine zones by drawing without replacement. If the first draw gives k = 3, zone 3 is
// taken and the five entries behind it move down one place, leaving eight to draw from. The ranges
// overlap, hence memmove.
void Turn::draw_bonus_zone_order() {
  int8_t pool[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 9; ++i) {
    const int k = std::rand() % (9 - i);
    bonus_zone_order_[i] = pool[k];
    std::memmove(pool + k, pool + k + 1, static_cast<size_t>(8 - i - k));
  }
}

// Once the goal is reached the states run from the clear animation to the bonus decision, then
// through converting moves and firing specials to the last effects and the result; steps with
// nothing to do are passed over. state_timer_ is shared by all of them, so a state that times
// itself relies on the one before having set it to 0.
void Turn::stage_turn_step(float dt) {
  switch (game_state_) {
    case turn::play:
      if (layer_.score_goals().moves_left() > 0 || layer_.specials().colour_combo_active()) return;
      state_timer_ += dt;
      if (state_timer_ > 1.0f && layer_.board().board_settled()) {
        // Leaving the play state also keeps the result from being scheduled again on the next
        // frame.
        game_state_ = turn::over;  // out of moves with the goal still open: the stage is lost
        layer_.schedule_once([layer = &layer_](float t) { layer->popups().cb_resultTimer(t); }, 0.5f, "result");
      }
      return;
    case turn::goal_reached:
      // The clock stands still during a combination or a flight, but runs on while objects fall;
      // those are tested only once the time is up.
      if (layer_.specials().colour_combo_active() || layer_.specials().missiles_flying()) return;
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
      // Moves come first, because converting them ends in firing, which also takes the specials
      // already on the board.
      if (layer_.score_goals().moves_left() > 0) {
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
      if (layer_.score_goals().moves_left() < 1) return;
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
      // Here state_timer_ is no clock: bonus_fire_everything() left in it the delay before the
      // result opens.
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
  // The turn goes on by its own timer and never waits for this animation, which removes itself at
  // its end, or at once if it cannot start.
  clear->set_complete_listener([clear](int, int) { clear->remove_from_parent(); });
  if (!clear->set_animation(0, "animation", false)) clear->remove_from_parent();
}

// Makes at most one special per tick, trying zones in the drawn order. bonus_zone_ is a place in
// that order and is kept between ticks, so the next special starts from the following zone; from
// place 7 the tries go 7, 8, 0, 1 and so on.
void Turn::bonus_convert_step() {
  bool converted = false;
  for (int tries = 0; tries < 9 && !converted; ++tries) {
    const int z = bonus_zone_order_[bonus_zone_];
    converted = layer_.specials().result_make_missile_bomb(zone_left(z), zone_top(z));
    bonus_zone_ = static_cast<int8_t>(bonus_zone_ >= 8 ? 0 : bonus_zone_ + 1);
  }
  // All nine zones failed, so no later tick would do better: the remaining moves are paid in
  // points, 2 moves giving 6000.
  if (!converted) {
    game_state_ = turn::fire_specials;
    bonus_zone_ = 0;
    state_timer_ = 0;
    layer_.score_goals().add_score(kUnusedMovePoints *
                                   layer_.score_goals().moves_left());  // moves nothing could be made of
    layer_.score_goals().score_proc(-1, -1, 0);                         // the stars follow the score
  } else if (layer_.score_goals().moves_left() == 0) {
    game_state_ = turn::fire_specials;
    bonus_zone_ = 0;
    state_timer_ = 0;
  }
}

// Fires in reading order, not in the drawn one: here bonus_zone_ is the zone itself, and 9 means
// that all have had their turn.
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
    // Zones with nothing to fire cost no tick here: if zone 3 is empty and zone 4 fires, the next
    // tick takes zone 5.
    while (!fired && bonus_zone_ <= 8) {
      fired = layer_.specials().result_missile_bomb_exec(zone_left(bonus_zone_), zone_top(bonus_zone_));
      ++bonus_zone_;
    }
    return;
  }
  layer_.board().next_blast_serial();
  layer_.specials().result_missile_bomb_exec(zone_left(z), zone_top(z));
  // Only the right-hand zone of a band asks the board to settle, once for the three zones.
  if (z == 2 || z == 5 || z == 8) {
    layer_.board().settle_board();
  }
  ++bonus_zone_;
}

// Sweeps up the resting specials that the zones left behind. The result is delayed by 0.8 seconds,
// or 1.2 if at least one was fired here.
void Turn::bonus_fire_everything() {
  state_timer_ = 0.8f;
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = layer_.board().column_rows()[x][0]; y <= layer_.board().column_rows()[x][1] && y >= 1; ++y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !kind::is_special(o->kind) || o->move_state != motion::at_rest)
        continue;  // one fired by a chain is held
      layer_.specials().bonus_fire_special(x, y, o->kind, o->aux_value == 1);
      state_timer_ = 1.2f;
    }
  }
  game_state_ = turn::last_effects;
}

// The first case that fits wins: a review request, then the chest's spin, then the plain result.
// The delay counts only for the last.
void Turn::result_decision(float delay) {
  const int16_t stage = ex_nProbIdx;
  const int8_t review = ex_cInfo[2];
  // Stars of this play and of every stage before it, in a byte as they add up; the test follows each addition.
  int8_t stars = layer_.score_goals().stars_earned();
  // Stops at the first sum above the limit, which also keeps the byte small. With three stars
  // everywhere, stage 4 adds 3 + 4 * 3 = 15 and just passes 14; stage 9 reaches 30 and just passes
  // 29. Only one of the two tests can run it, as review is either 0 or 1.
  auto passes = [&](int limit) {
    for (int i = 0; i < stage && i < kStageCount; ++i) {
      stars = static_cast<int8_t>(stars + ex_cProb[i]);
      if (stars > limit) return true;
    }
    return false;
  };
  // A review request that does not open leaves the chest's spin its turn: the chest never stays on a cleared stage.
  if (stage >= 4 && review == 0 && passes(14)) {
    layer_.popups().view_review_popup(popup_id::first_review);
    return;
  }
  if (stage >= 9 && review == 1 && passes(29)) {
    layer_.popups().view_review_popup(popup_id::second_review);
    return;
  }
  if (stage == ex_nTreasureIdx && stage > 0) {
    layer_.popups().view_spin_popup(popup_id::lucky_spin);
    return;
  }
  game_state_ = turn::result;
  layer_.schedule_once([layer = &layer_](float t) { layer->popups().cb_resultTimer(t); }, delay, "result");
}

// Acts only after the state has become over, and gives the last move's cascade time to finish
// before reading the gauge.
void Turn::challenge_turn_step(float dt) {
  if (game_state_ != turn::over) return;
  state_timer_ += dt;
  if (state_timer_ <= 1.0f || !layer_.board().board_settled()) return;
  game_state_ = turn::play;
  // In a challenge the target score holds the gauge, so below 1 means it has run empty and the
  // game ends.
  if (layer_.score_goals().target_score() < 1) {
    layer_.popups().view_result();
    layer_.board().find_all_chain();
    return;
  }
  // The cascade of the last move refilled the gauge: play goes on.
  state_timer_ = 0;
  layer_.refresh_input();
  layer_.board().regroup_board(true);
}
