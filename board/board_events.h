// What the board and the effects tell the game screen or ask of it: the
// parts above them (specials, obstacles, score and goals, boosters, automatic
// player, HUD, popups, tutorial, versus) are reached only through these calls,
// which the composition (game/board_events.h) forwards to the parts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/node.h"

class GridObjSprite;
namespace engine {
class Sprite;
}

class BoardEvents {
 public:
  virtual ~BoardEvents() = default;

  // ---- The board's set-up ----
  // A new board is being built: no ice broken, no points, no stars, the first move purchase cheap again.
  virtual void map_objects_reset() = 0;

  // ---- The specials in flight and the colour marble ----
  virtual uint8_t colour_combo_active() const = 0;  // the colour marble's combination phase, 0 when none
  virtual bool marble_busy() const = 0;             // a marble's combination or lightning still runs
  virtual bool missiles_flying() const = 0;         // some missile is in flight
  virtual bool wide_missiles_flying() const = 0;    // some wide missile of a combination is in flight
  // A column missile, or the booster's missile, flies in column x: gravity and the refill leave it alone.
  virtual bool column_in_flight(int8_t x) const = 0;
  virtual void missile_v_touch(int8_t x, int8_t y, int32_t serial, float multiplier) = 0;  // a column missile fires
  virtual void missile_h_touch(int8_t x, int8_t y, int32_t serial, float multiplier) = 0;  // a row missile fires
  virtual void bomb_color_touch(int8_t x, int8_t y, int8_t marble_kind) = 0;  // a tapped marble's lightning starts
  virtual void bomb_3x3_touch(int8_t x, int8_t y, int32_t serial) = 0;        // a tapped bomb blasts
  // A merged group turns into its special, or its specials fire together (the two steps of its last move).
  virtual void cb_obj_change_done(engine::Node* node) = 0;
  virtual void cb_obj_change_after(engine::Node* node) = 0;
  // The end-of-stage bonus in the zone whose top-left cell is (x, y): one jewel made a special; its specials fired.
  virtual bool result_make_missile_bomb(int8_t x, int8_t y) = 0;
  virtual bool result_missile_bomb_exec(int8_t x, int8_t y) = 0;
  virtual void bonus_fire_special(int8_t x, int8_t y, int8_t kind, bool made_by_bonus) = 0;  // the bonus fires one
  // A skeletal effect played once at `at` and z, raising `done_flag` when it ends or cannot play.
  virtual void play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag) = 0;

  // ---- The obstacles ----
  virtual void around_effects(int8_t x, int8_t y, int8_t colour) = 0;   // a removal next to (x, y) reaches it
  virtual void around_effect_chanage() = 0;                             // the cells a tap's removals reached react
  virtual void clear_around_set() = 0;                                  // a tap's removals start with no cell collected
  virtual int remove_bubble(int8_t x, int8_t y, float multiplier) = 0;  // the bubble over (x, y), if any; its points
  virtual void ice_sim_init() = 0;                                      // the ice forecast starts for a tap
  virtual void make_ice_block() = 0;                                    // a move that broke no ice lets it grow
  virtual uint8_t ice_hit() const = 0;  // a move broke ice (or the forecast foresees it)
  virtual void pre_missile_direct_h(int8_t x, int8_t y, int depth) = 0;  // the forecast of a row missile
  virtual void pre_missile_direct_v(int8_t x, int8_t y, int depth) = 0;  // the forecast of a column missile
  virtual void pre_3x3bomb_effect(int8_t x, int8_t y, int depth) = 0;    // the forecast of a bomb
  virtual void pre_combination_effect(int8_t x, int8_t y, int8_t kind, int8_t partner) = 0;  // of a combination
  virtual void search_chrmole_obj() = 0;  // a character left: the characters' columns are read again

  // ---- The score, the moves and the goal ----
  virtual int32_t score() const = 0;
  virtual void set_score(int32_t score) = 0;
  virtual void add_score(int32_t points) = 0;  // without the stars and gauges: score_proc follows
  virtual int8_t stars_earned() const = 0;
  virtual int32_t target_score() const = 0;  // the stage's target, or the gauge (challenge)
  virtual void set_target_score(int32_t target) = 0;
  virtual void set_star_scores(int32_t star1, int32_t star2) = 0;  // the scores of the first two stars
  virtual int8_t moves_left() const = 0;
  virtual void set_moves_left(int8_t moves) = 0;
  virtual int8_t goal_left() const = 0;
  virtual void set_goal_left(int8_t goal) = 0;
  virtual void score_proc(int8_t x, int8_t y, int16_t points) = 0;  // points scored at (x, y), stars and gauges
  virtual void move_cnt_proc() = 0;                                 // one move spent
  virtual bool goal_step(int8_t kind) = 0;  // a removed object of this kind; true when it counted for the goal
  virtual void jewelry_goal_animation(int8_t x, int8_t y) = 0;  // the counted jewel of (x, y) flies to the goal
  virtual void fly_to_goal(GridObjSprite* object, engine::Vec2 from) = 0;  // a counted object flies to the goal

  // ---- The boosters ----
  virtual bool booster_armed() const = 0;
  virtual bool item_busy() const = 0;                    // a booster is at work on the board
  virtual uint8_t drill_active() const = 0;              // a booster missile is on its way
  virtual void item_apply_proc(int8_t x, int8_t y) = 0;  // the armed booster on the tapped cell
  virtual void item_end_proc() = 0;                      // the armed booster is put away

  // ---- The automatic player ----
  virtual uint8_t auto_on() const = 0;    // 1 while automatic play is on
  virtual void restart_auto_cycle() = 0;  // a new board: the cycle waits for it from the start

  // ---- The tutorial ----
  virtual bool tutorial_running() const = 0;
  virtual bool tutorial_touch_begin_proc() = 0;  // the tutorial takes the touch at once
  virtual bool tutorial_touch_end_proc() = 0;    // the tutorial used the touch up
  virtual void tutorial_tap_stands_proc() = 0;   // a standing tap during a tutorial step, before it is resolved
  virtual bool tap_allowed_by_tutorial(const GridObjSprite* object) const = 0;    // a single tap on object
  virtual bool group_allowed_by_tutorial(const GridObjSprite* object) const = 0;  // a tap on its group

  // ---- The HUD ----
  virtual engine::Node::ClipShape board_clip() const = 0;  // the frame's shape the board's objects show inside
  virtual void board_built() = 0;                          // a new board stands: the mode's marks are made with it
  virtual void points_scored(int8_t x, int8_t y, int16_t points) = 0;  // the points float up from (x, y)
  virtual engine::Sprite* gauge_star(int star) const = 0;              // a star mark of the gauge, or null
  virtual void stage_score_changed(bool reached_top) = 0;              // the stage's score gauge follows
  virtual void challenge_score_changed() = 0;                          // the challenge's score shown follows
  virtual void challenge_gauge_changed(bool update_blink) = 0;         // the challenge's gauge follows
  virtual void gauge_fill_shown(bool visible) = 0;                     // the gauge's bar shows or hides
  // The gauge's bar as the region [left, left + width) of the picture frame_name.
  virtual void gauge_fill_region(const char* frame_name, float left, float width, float height) = 0;
  virtual void moves_changed() = 0;       // the moves counter follows
  virtual void goal_count_changed() = 0;  // the goal counter follows

  // ---- The goal, the result and its popups ----
  // The goal is reached: an armed booster that is not at work goes, the clear is saved at once.
  virtual void goal_reached() = 0;
  virtual void cb_resultTimer(float dt) = 0;  // the result opens
  virtual void view_result() = 0;
  virtual void view_review_popup(int8_t id) = 0;
  virtual void view_spin_popup(int8_t id) = 0;

  // ---- The versus match ----
  virtual void versus_won() = 0;  // the own score won the race
};
