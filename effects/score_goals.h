// The score and the goal: it owns the points, the stars, the gauge's target, the moves and the goal count left,
// and the counting of a move, a point and a goal unit; it reads the board and the turn state through the layer
// and tells the HUD, the popups, the boosters and versus through the layer's board events.
#pragma once

#include <cstdint>

#include "engine/math.h"

constexpr int kVersusWinGold = 2;  // what a versus win credits, as its result shows

class GameLayer;
class GridObjSprite;

class ScoreGoals {
 public:
  explicit ScoreGoals(GameLayer& layer);

  int32_t score() const { return score_; }
  int8_t stars_earned() const { return stars_earned_; }
  int32_t target_score() const { return target_score_; }  // the stage's target, or the gauge (challenge)
  int32_t star1_score() const { return star1_score_; }
  int32_t star2_score() const { return star2_score_; }
  int8_t moves_left() const { return moves_left_; }
  int8_t goal_left() const { return goal_left_; }

  // Stage set-up, restarts, bought moves and the counters' floor.
  void reset_score() {  // no points and no stars
    score_ = 0;
    stars_earned_ = 0;
  }
  void set_score(int32_t score) { score_ = score; }
  void add_score(int32_t points) { score_ += points; }  // without the stars and gauges: score_proc follows
  void set_target_score(int32_t target) { target_score_ = target; }
  void set_star_scores(int32_t star1, int32_t star2) {
    star1_score_ = star1;
    star2_score_ = star2;
  }
  void set_moves_left(int8_t moves) { moves_left_ = moves; }
  void set_goal_left(int8_t goal) { goal_left_ = goal; }

  // Adds points; shows them floating up from (x, y) when the cell is on the board, moves the stars and gauges.
  void score_proc(int8_t x, int8_t y, int16_t points);
  // Whether a removed object of this kind counts for the goal (missiles and marbles count as one kind each).
  bool goal_counts(int8_t kind) const;
  void goal_cnt_proc();         // one unit of the goal reached; the stage is won at the last one
  bool goal_step(int8_t kind);  // goal_counts, and when it does, goal_cnt_proc
  void move_cnt_proc();         // one move spent (stage), 100 gauge points (challenge)
  void jewelry_goal_animation(int8_t x, int8_t y);
  // The flight of a counted object to the goal icon; the straight part lasts 0.03 s per 76 px from `from`.
  void fly_to_goal(GridObjSprite* object, engine::Vec2 from);

 private:
  GameLayer& layer_;
  int32_t score_ = 0;
  int8_t stars_earned_ = 0;
  int32_t target_score_ = 0;
  int32_t star1_score_ = 0;
  int32_t star2_score_ = 0;
  int8_t moves_left_ = 0;
  int8_t goal_left_ = 0;
};
