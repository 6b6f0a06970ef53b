// The game screen's answer to what the board core and the effects tell it or
// ask of it: each call forwards to the part it concerns, at the moment it comes.
#pragma once

#include "board/board_events.h"

// A forward declaration is enough here because the class holds GameLayer only by reference. The
// header therefore does not pull in the whole layer and its parts.
class GameLayer;

// GameLayer makes this object inside its own constructor and passes itself in, while the layer is
// still being built. The constructor below therefore stores the reference and calls nothing
// through it.
class GameBoardEvents final : public BoardEvents {
 public:
  explicit GameBoardEvents(GameLayer& layer) : layer_(layer) {}

  void map_objects_reset() override;

  uint8_t colour_combo_active() const override;
  bool marble_busy() const override;
  bool missiles_flying() const override;
  bool wide_missiles_flying() const override;
  bool column_in_flight(int8_t x) const override;
  void missile_v_touch(int8_t x, int8_t y, int32_t serial, float multiplier) override;
  void missile_h_touch(int8_t x, int8_t y, int32_t serial, float multiplier) override;
  void bomb_color_touch(int8_t x, int8_t y, int8_t marble_kind) override;
  void bomb_3x3_touch(int8_t x, int8_t y, int32_t serial) override;
  void cb_obj_change_done(engine::Node* node) override;
  void cb_obj_change_after(engine::Node* node) override;
  bool result_make_missile_bomb(int8_t x, int8_t y) override;
  bool result_missile_bomb_exec(int8_t x, int8_t y) override;
  void bonus_fire_special(int8_t x, int8_t y, int8_t kind, bool made_by_bonus) override;
  // The flag is a non-const reference, so the implementation can write into the caller's own
  // variable. The caller has to pass a real int8_t, not a temporary or a value of another type.
  void play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag) override;

  void around_effects(int8_t x, int8_t y, int8_t colour) override;
  void around_effect_chanage() override;
  void clear_around_set() override;
  int remove_bubble(int8_t x, int8_t y, float multiplier) override;
  void ice_sim_init() override;
  void make_ice_block() override;
  uint8_t ice_hit() const override;
  void pre_missile_direct_h(int8_t x, int8_t y, int depth) override;
  void pre_missile_direct_v(int8_t x, int8_t y, int depth) override;
  void pre_3x3bomb_effect(int8_t x, int8_t y, int depth) override;
  void pre_combination_effect(int8_t x, int8_t y, int8_t kind, int8_t partner) override;
  void search_chrmole_obj() override;

  int32_t score() const override;
  void set_score(int32_t score) override;
  void add_score(int32_t points) override;
  int8_t stars_earned() const override;
  int32_t target_score() const override;
  void set_target_score(int32_t target) override;
  void set_star_scores(int32_t star1, int32_t star2) override;
  // Moves and goal are signed bytes, so a count has to stay within -128 to 127. re_init_game casts
  // the stage file's bytes to the same type: a stored 40 stays 40, but a stored 200 would read as
  // -56. In stage play quiet_frames skips no frames once the moves are 0 or less.
  int8_t moves_left() const override;
  void set_moves_left(int8_t moves) override;
  int8_t goal_left() const override;
  void set_goal_left(int8_t goal) override;
  // Points for a single cell travel as 16 bits, at most 32767, while the running total in score
  // and add_score has 32. A larger award has to go through add_score.
  void score_proc(int8_t x, int8_t y, int16_t points) override;
  void move_cnt_proc() override;
  bool goal_step(int8_t kind) override;
  void jewelry_goal_animation(int8_t x, int8_t y) override;
  void fly_to_goal(GridObjSprite* object, engine::Vec2 from) override;

  bool booster_armed() const override;
  bool item_busy() const override;
  uint8_t drill_active() const override;
  void item_apply_proc(int8_t x, int8_t y) override;
  void item_end_proc() override;

  // Returned as a number, not a bool; the layer's own code compares the automatic player's auto_on
  // with exactly 1 before switching it off.
  uint8_t auto_on() const override;
  void restart_auto_cycle() override;

  bool tutorial_running() const override;
  bool tutorial_touch_begin_proc() override;
  bool tutorial_touch_end_proc() override;
  void tutorial_tap_stands_proc() override;
  bool tap_allowed_by_tutorial(const GridObjSprite* object) const override;
  bool group_allowed_by_tutorial(const GridObjSprite* object) const override;

  engine::Node::ClipShape board_clip() const override;
  void board_built() override;
  void points_scored(int8_t x, int8_t y, int16_t points) override;
  engine::Sprite* gauge_star(int star) const override;
  void stage_score_changed(bool reached_top) override;
  void challenge_score_changed() override;
  void challenge_gauge_changed(bool update_blink) override;
  void gauge_fill_shown(bool visible) override;
  void gauge_fill_region(const char* frame_name, float left, float width, float height) override;
  void moves_changed() override;
  void goal_count_changed() override;

  void goal_reached() override;
  void cb_resultTimer(float dt) override;
  void view_result() override;
  void view_review_popup(int8_t id) override;
  void view_spin_popup(int8_t id) override;

  void versus_won() override;

 private:
  // Not owned. The layer owns this object through a unique_ptr, so the reference stays valid for
  // as long as the object is in use by its parts. As a reference member it also rules out
  // assigning one GameBoardEvents to another.
  GameLayer& layer_;
};
