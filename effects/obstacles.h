// The obstacles of the board: bubbles, ice with its growth and forecast, spiders and webs, cans, dice, 2x2 blocks
// and the characters' columns. It owns the cells a tap's removals touched, the ice forecast's map and whether the
// move broke ice; it calls the layer's board (grid, factories, regroup, settle) and score, and runs its pieces'
// actions on the layer's children.
#pragma once

#include <cstdint>
#include <set>

#include "state/codes.h"

class GameLayer;
class GridObjSprite;
namespace engine {
class Node;
}  // namespace engine

class Obstacles {
 public:
  explicit Obstacles(GameLayer& layer);

  // Obstacles beside a plain group blast: each removed jewel of `colour` reports neighbour (x, y); the tap applies
  // what was collected once all its removals are done.
  void around_effects(int8_t x, int8_t y, int8_t colour);
  void around_effect_chanage();
  void clear_around_set() { around_set_.clear(); }          // a tap's removals start with no cell collected
  int remove_bubble(int8_t x, int8_t y, float multiplier);  // the bubble over (x, y), if any; its points
  // Ice growth: the forecast's map of the board at the start of a tap (and the ice counted), the growth of one
  // block when the move broke no ice, and the forecast of what the fired specials' chain will break.
  void ice_sim_init();
  void make_ice_block();
  void pre_missile_direct_h(int8_t x, int8_t y, int depth);
  void pre_missile_direct_v(int8_t x, int8_t y, int depth);
  void pre_3x3bomb_effect(int8_t x, int8_t y, int depth);
  void pre_7x7bomb_effect(int8_t x, int8_t y, int depth);
  // The forecast for a tapped group of specials, then for every merged group the growth when no ice is foreseen.
  void pre_combination_effect(int8_t x, int8_t y, int8_t kind, int8_t partner);
  void search_chrmole_obj();  // the column of every listed character, from the board
  // A special blast, the marble's lightning or the two-marble blast reaching the obstacle in (x, y) (a piece
  // that is not held): spider, web, can, dice, 2x2 block or ice takes its hit with its sound and animation.
  // Returns the points with that multiplier (int(50m) when it counts for the goal, else int(5m); 0 while it is
  // not finished); 0 and nothing done for anything else (jewels without overlay, specials, characters).
  int obstacle_blast_hit(int8_t x, int8_t y, float multiplier);
  bool make_ice_block_xy(int8_t x, int8_t y);  // the ice in (x, y) grows into one neighbour
  void ice_break_animation(int8_t x, int8_t y);
  void bubble_animation(int8_t x, int8_t y);
  // The roll of the dice in (x, y) (its picture already hidden); its new face, or its end, when it stops.
  void dice_animation(int8_t x, int8_t y, int8_t kind, float multiplier);
  void cb_dice_animation_done(engine::Node* node);
  void spider_animation(int8_t x, int8_t y);                // the spider leaves, the web stays
  void spider_line_animation(int8_t x, int8_t y);           // the web is torn
  void play_line_animation(int8_t x, int8_t y, bool spun);  // the web spun by a leaving spider, or torn
  void cb_spider_line_animation_done(engine::Node* node);
  void cb_obj_2x2block_rolling_done(engine::Node* node);  // the anchor's wobble ended: rings redrawn, rings fly
  void cb_obj_2x2block_ring_done(engine::Node* node);
  void block2x2_wobble(GridObjSprite* anchor);  // rotate to 10, -10 and 0 degrees, then the ring update
  // What a finished obstacle of this goal kind is worth: int(50m) while it counts for the goal (and counted), else
  // int(5m).
  int obstacle_points(int8_t goal_kind, float multiplier);
  void obstacle_effect_animation(const char* json, const char* atlas, int8_t x, int8_t y);  // removes itself at its end
  static void remove_overlay_picture(GridObjSprite* piece);  // the spider or web drawn on the piece
  void recount_characters();  // search_chrmole_obj; characters no longer on the board are marked gone

  // A new board: no move has broken ice yet.
  void reset_board() { ice_hit_ = 0; }

  uint8_t ice_hit() const { return ice_hit_; }  // a move broke ice (or the forecast foresees it)
  const std::set<int8_t>& around_set() const { return around_set_; }
  int8_t ice_sim(int x, int y) const { return ice_sim_[x][y]; }

 private:
  GameLayer& layer_;
  std::set<int8_t> around_set_;  // cells the obstacles next to this tap's removals react in
  uint8_t ice_hit_ = 0;
  // Cells of the ice forecast: 31 ice, 41..43 missiles and bombs at rest, 0 anything else; cleared as simulated.
  int8_t ice_sim_[kCols][kRowsWithEdges] = {};
};
