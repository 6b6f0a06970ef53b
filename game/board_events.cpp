// What the board core and the effects tell the game screen, handed to the part it concerns.
#include "game/board_events.h"

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"

// Takes the calls the board makes and passes them to the part of the game screen that holds the
// state or does the work: specials, obstacles, score goals, boosters, auto player, tutorial, hud,
// popups or versus mode. The parts are reached through layer_ at the time of the call and nothing
// is cached here, so a query gives the part's present value. Most methods are a single forwarded
// call. The exceptions carry rules of their own: the reset spans three parts, a column counts as
// busy for missiles and the drill alike, and reaching the goal settles an armed booster before the
// clear is recorded.
void GameBoardEvents::map_objects_reset() {
  // The state of a finished board is spread over three parts, so all three are reset together; one
  // left out would carry its old values into the next board.
  layer_.obstacles().reset_board();
  layer_.score_goals().reset_score();  // no points and no stars
  layer_.popups().reset_continue_discount();
}

uint8_t GameBoardEvents::colour_combo_active() const { return layer_.specials().colour_combo_active(); }
bool GameBoardEvents::marble_busy() const { return layer_.specials().marble_busy(); }
bool GameBoardEvents::missiles_flying() const { return layer_.specials().missiles_flying(); }
// There is no separate flag for wide missiles: they count as flying for as long as their list
// holds an entry.
bool GameBoardEvents::wide_missiles_flying() const { return !layer_.specials().wide_missile_list().empty(); }
// True when something is travelling along column x, be it a column missile or the drill. With x =
// 4, a flight whose low sprite is a column_missile at grid_x 4 answers at once; one at grid_x 5 is
// passed over.
bool GameBoardEvents::column_in_flight(int8_t x) const {
  // A flight may have no low sprite, so the pointer is tested before its kind and column are read.
  for (const Specials::MissileFlight& m : layer_.specials().missile_list())
    if (m.low && m.low->kind == kind::column_missile && m.low->grid_x == x) return true;
  // Reached when no missile matched; the drill belongs to the boosters, not to the missile list,
  // and has to be asked for separately.
  return layer_.boosters().drill_in_column(x);
}
void GameBoardEvents::missile_v_touch(int8_t x, int8_t y, int32_t serial, float multiplier) {
  layer_.specials().missile_v_touch(x, y, serial, multiplier);
}
void GameBoardEvents::missile_h_touch(int8_t x, int8_t y, int32_t serial, float multiplier) {
  layer_.specials().missile_h_touch(x, y, serial, multiplier);
}
void GameBoardEvents::bomb_color_touch(int8_t x, int8_t y, int8_t marble_kind) {
  layer_.specials().bomb_color_touch(x, y, marble_kind);
}

void GameBoardEvents::bomb_3x3_touch(int8_t x, int8_t y, int32_t serial) {
  layer_.specials().bomb_3x3_touch(x, y, serial);
}
void GameBoardEvents::cb_obj_change_done(engine::Node* node) { layer_.specials().cb_obj_change_done(node); }
void GameBoardEvents::cb_obj_change_after(engine::Node* node) { layer_.specials().cb_obj_change_after(node); }
bool GameBoardEvents::result_make_missile_bomb(int8_t x, int8_t y) {
  return layer_.specials().result_make_missile_bomb(x, y);
}
bool GameBoardEvents::result_missile_bomb_exec(int8_t x, int8_t y) {
  return layer_.specials().result_missile_bomb_exec(x, y);
}
void GameBoardEvents::bonus_fire_special(int8_t x, int8_t y, int8_t kind, bool made_by_bonus) {
  layer_.specials().bonus_fire_special(x, y, kind, made_by_bonus);
}
// done_flag is taken by reference and handed on without a local copy, so the variable concerned is
// the caller's own.
void GameBoardEvents::play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag) {
  layer_.specials().play_flagged_effect(name, at, z, done_flag);
}

void GameBoardEvents::around_effects(int8_t x, int8_t y, int8_t colour) {
  layer_.obstacles().around_effects(x, y, colour);
}
void GameBoardEvents::around_effect_chanage() { layer_.obstacles().around_effect_chanage(); }
void GameBoardEvents::clear_around_set() { layer_.obstacles().clear_around_set(); }
int GameBoardEvents::remove_bubble(int8_t x, int8_t y, float multiplier) {
  return layer_.obstacles().remove_bubble(x, y, multiplier);
}
void GameBoardEvents::ice_sim_init() { layer_.obstacles().ice_sim_init(); }
void GameBoardEvents::make_ice_block() { layer_.obstacles().make_ice_block(); }
uint8_t GameBoardEvents::ice_hit() const { return layer_.obstacles().ice_hit(); }
// depth goes on exactly as given, here and in the two methods below: nothing at this level counts
// it up or limits it.
void GameBoardEvents::pre_missile_direct_h(int8_t x, int8_t y, int depth) {
  layer_.obstacles().pre_missile_direct_h(x, y, depth);
}
void GameBoardEvents::pre_missile_direct_v(int8_t x, int8_t y, int depth) {
  layer_.obstacles().pre_missile_direct_v(x, y, depth);
}
void GameBoardEvents::pre_3x3bomb_effect(int8_t x, int8_t y, int depth) {
  layer_.obstacles().pre_3x3bomb_effect(x, y, depth);
}
void GameBoardEvents::pre_combination_effect(int8_t x, int8_t y, int8_t kind, int8_t partner) {
  layer_.obstacles().pre_combination_effect(x, y, kind, partner);
}
void GameBoardEvents::search_chrmole_obj() { layer_.obstacles().search_chrmole_obj(); }

int32_t GameBoardEvents::score() const { return layer_.score_goals().score(); }
void GameBoardEvents::set_score(int32_t score) { layer_.score_goals().set_score(score); }
void GameBoardEvents::add_score(int32_t points) { layer_.score_goals().add_score(points); }
int8_t GameBoardEvents::stars_earned() const { return layer_.score_goals().stars_earned(); }
int32_t GameBoardEvents::target_score() const { return layer_.score_goals().target_score(); }
void GameBoardEvents::set_target_score(int32_t target) { layer_.score_goals().set_target_score(target); }
void GameBoardEvents::set_star_scores(int32_t star1, int32_t star2) {
  layer_.score_goals().set_star_scores(star1, star2);
}
int8_t GameBoardEvents::moves_left() const { return layer_.score_goals().moves_left(); }
// The count is an int8_t, so it must stay within 127: a caller passing 130 would hand on -126.
void GameBoardEvents::set_moves_left(int8_t moves) { layer_.score_goals().set_moves_left(moves); }
int8_t GameBoardEvents::goal_left() const { return layer_.score_goals().goal_left(); }
void GameBoardEvents::set_goal_left(int8_t goal) { layer_.score_goals().set_goal_left(goal); }
// Points for a cell are an int16_t, at most 32767, while the running score is an int32_t; a larger
// amount fits add_score but not this call.
void GameBoardEvents::score_proc(int8_t x, int8_t y, int16_t points) { layer_.score_goals().score_proc(x, y, points); }
void GameBoardEvents::move_cnt_proc() { layer_.score_goals().move_cnt_proc(); }
bool GameBoardEvents::goal_step(int8_t kind) { return layer_.score_goals().goal_step(kind); }
void GameBoardEvents::jewelry_goal_animation(int8_t x, int8_t y) { layer_.score_goals().jewelry_goal_animation(x, y); }
void GameBoardEvents::fly_to_goal(GridObjSprite* object, engine::Vec2 from) {
  layer_.score_goals().fly_to_goal(object, from);
}

bool GameBoardEvents::booster_armed() const { return layer_.boosters().booster_armed(); }
bool GameBoardEvents::item_busy() const { return layer_.boosters().item_busy(); }
uint8_t GameBoardEvents::drill_active() const { return layer_.boosters().drill_active(); }
void GameBoardEvents::item_apply_proc(int8_t x, int8_t y) { layer_.boosters().item_apply_proc(x, y); }
void GameBoardEvents::item_end_proc() { layer_.boosters().item_end_proc(); }

uint8_t GameBoardEvents::auto_on() const { return layer_.auto_player().auto_on(); }
void GameBoardEvents::restart_auto_cycle() { layer_.auto_player().restart_cycle(); }

bool GameBoardEvents::tutorial_running() const { return layer_.tutorial().tutorial_running(); }
bool GameBoardEvents::tutorial_touch_begin_proc() { return layer_.tutorial().tutorial_touch_begin_proc(); }
bool GameBoardEvents::tutorial_touch_end_proc() { return layer_.tutorial().tutorial_touch_end_proc(); }
void GameBoardEvents::tutorial_tap_stands_proc() { layer_.tutorial().tutorial_tap_stands_proc(); }
// The tutorial decides and its answer is returned unchanged; the object is const, so asking does
// not alter it through this pointer.
bool GameBoardEvents::tap_allowed_by_tutorial(const GridObjSprite* object) const {
  return layer_.tutorial().tutorial_tap_allowed(object);
}
bool GameBoardEvents::group_allowed_by_tutorial(const GridObjSprite* object) const {
  return layer_.tutorial().tutorial_group_allowed(object);
}

engine::Node::ClipShape GameBoardEvents::board_clip() const { return layer_.hud().board_clip(); }
void GameBoardEvents::board_built() { layer_.hud().create_hud_marks(); }
void GameBoardEvents::points_scored(int8_t x, int8_t y, int16_t points) {
  layer_.hud().view_score_digits(x, y, points);
}
// star is used directly as an index into the hud's gauge stars, so the caller must pass one that
// lies within them.
engine::Sprite* GameBoardEvents::gauge_star(int star) const { return layer_.hud().gauge_stars()[star]; }
void GameBoardEvents::stage_score_changed(bool reached_top) { layer_.hud().view_score_gauge(reached_top); }
void GameBoardEvents::challenge_score_changed() { layer_.hud().view_arcd_cur_score(); }
void GameBoardEvents::challenge_gauge_changed(bool update_blink) { layer_.hud().view_arcd_gauge(update_blink); }
// The hud may have no gauge fill; the call then does nothing.
void GameBoardEvents::gauge_fill_shown(bool visible) {
  if (layer_.hud().gauge_fill()) layer_.hud().gauge_fill()->set_visible(visible);
}
// view_bar_region is called on the Hud class itself, so the bar to change is passed in as its
// first argument.
void GameBoardEvents::gauge_fill_region(const char* frame_name, float left, float width, float height) {
  Hud::view_bar_region(layer_.hud().gauge_fill(), frame_name, left, width, height);
}
void GameBoardEvents::moves_changed() { layer_.hud().view_move_cnt(); }
void GameBoardEvents::goal_count_changed() { layer_.hud().view_goal_cnt(); }

// The booster is ended only if it is armed, not already at work and the syringe menu is closed; if
// item_busy is true, for example, it is left alone. The clear is recorded in all of these cases,
// because that call stands outside the test.
void GameBoardEvents::goal_reached() {
  // A booster armed while the last cascade ran goes: nothing is applied to a cleared stage.
  if (layer_.boosters().booster_armed() && !layer_.boosters().item_busy() && !layer_.boosters().syringe_menu())
    layer_.boosters().item_end_proc();
  layer_.popups().record_stage_clear();  // a quit from here on keeps the clear
}
void GameBoardEvents::cb_resultTimer(float dt) { layer_.popups().cb_resultTimer(dt); }
void GameBoardEvents::view_result() { layer_.popups().view_result(); }
void GameBoardEvents::view_review_popup(int8_t id) { layer_.popups().view_review_popup(id); }
void GameBoardEvents::view_spin_popup(int8_t id) { layer_.popups().view_spin_popup(id); }

// For the versus part a win means just a reset of its idle state; no result is shown or recorded
// from here.
void GameBoardEvents::versus_won() { layer_.versus().reset_versus_idle(); }
