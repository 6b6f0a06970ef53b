// The board of the game screen: it owns the grid of objects and bubbles, the
// stage file and the board's tables (columns, warps, characters, groups), makes
// the objects, groups them and shows their previews, resolves taps, and moves
// objects down, through the warps and in from the top. Others read it through
// the const getters and change it only through the named calls below; it asks
// the layer for the other parts of the screen.
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <utility>

#include "board/cell_group.h"
#include "board/grid_obj_sprite.h"
#include "engine/math.h"
#include "state/codes.h"

class GameLayer;
namespace engine {
class Node;
class Touch;
}  // namespace engine

class Board {
 public:
  explicit Board(GameLayer& layer);

  // ---- Coordinates, tables and object factories ----
  engine::Vec2 cell_center(int x, int y) const;
  engine::Vec2 block_center(int x, int y) const;  // of the 2x2 block whose lower left cell is (x, y)
  // Cell under a point in design coordinates; false when it is off the board.
  bool cell_at(engine::Vec2 p, int8_t& x, int8_t& y) const;

  GridObjSprite* createJewerlyObjSprite(int8_t x, int8_t y, int8_t colour);
  GridObjSprite* _createJewerlyObjSprite(int8_t x, int8_t y, int8_t avoid);
  GridObjSprite* createSubJewerlyObjSprite(int8_t x, int8_t y, int8_t colour, int8_t sub);
  GridObjSprite* createEtcObjSprite(int8_t x, int8_t y, int8_t kind, int8_t param, int8_t index);
  GridObjSprite* createChrMoleObjSprite(int8_t x, int8_t y);
  GridObjSprite* createRateChrMoleObjSprite(int8_t x, int8_t y);
  GridObjSprite* createChrMoleObjSprite(int8_t x, int8_t y, int8_t kind);

  // Places an object the factories made into the layer and the grid, at the
  // column's next z-order (both cells' entries for a 2x2 block's four cells).
  void place_object(GridObjSprite* object);
  // Removes the object in (x, y) from the layer and clears every grid entry
  // that points to it.
  void remove_object(int8_t x, int8_t y);
  // Empties the tables (every list, set and grid entry) for a new board.
  void reset_tables();
  // Takes the visible size and origin the board is laid out in.
  void read_visible_area();

  // ---- Stage files and board set-up ----
  // The stage file for the current mode and stage index; moves taken off for
  // the folded stage ranges.
  static std::string stage_file_name(int8_t type, int16_t stage_index, int8_t versus_index);
  bool init_map_data();
  void create_map_object();
  void warp_animation(int8_t x, int8_t edge_row, int8_t warp_colour);
  void place_overlay(int8_t x, int8_t y, int8_t code);  // spider, web or bubble of a cell at set-up

  // ---- Grouping and previews ----
  void find_all_chain();
  void jewerlyblock_next_exchange(bool flip);
  // After any change of the board: the groups, previews and highlights found again
  // (`find_all_chain`, then `jewerlyblock_next_exchange`).
  void regroup_board(bool flip = false);
  // An object came to rest: one regroup at the end of the frame serves every
  // object that lands in it (at once when called outside a frame).
  void regroup_board_at_end_of_frame();
  // The value a cell groups by: jewel colour, special kind, or 0 (empty, covered, moving or fixed).
  static int8_t match_value(const GridObjSprite* object);
  static bool chain_joins(int8_t group_value, int8_t cell_value);
  // Shows `object` as a jewel of its colour with preview `sub` (0 plain); cell, place and z-order stay.
  void replace_preview(GridObjSprite* object, int8_t sub);

  // ---- Taps ----
  bool on_touch_began(engine::Touch* touch);
  void on_touch_ended(engine::Touch* touch);
  void touch_end_resolve();  // the tap stands on (touch_x, touch_y): booster, blast or special
  void touch_begin_fadeout();
  void touch_cancel_proc();
  void jewelry_animation(int8_t x, int8_t y, int8_t colour);
  void cb_obj_move_done(engine::Node* node);
  static bool is_tappable(const GridObjSprite* object);
  static void wobble(GridObjSprite* object);  // the shake of a jewel that cannot be played
  void fire_single_special(GridObjSprite* object);
  void plain_blast();
  void make_special_from_group(GridObjSprite* tapped);
  void around_neighbours(int8_t x, int8_t y, int8_t colour);  // around_effects on the four board neighbours
  void tap_common_ending(int points);

  // ---- Gravity and refill ----
  bool is_faiiling_obj(const GridObjSprite* object) const;
  void fill_holes();
  void animate_falling_jewerly();
  // The holes filled and the falls started (`fill_holes`, `animate_falling_jewerly`), then `regroup_board`.
  void settle_board(bool flip = false);
  void topUp_jewerly();
  void animate_falling_new_jewerly();
  void cb_obj_falling_done_check(engine::Node* node);
  void cb_obj_bounce_done_check(engine::Node* node);
  void falling_obj_y0(GridObjSprite* object);
  void cb_fillupTimer(float dt);
  void schedule_fillup(float delay);  // cb_fillupTimer once after `delay`, however many are pending
  bool refill_pending() const { return pending_fillups_ > 0; }
  // Where gravity takes the objects of column x, as (object, new row) pairs, on a copy of the column.
  std::list<std::pair<GridObjSprite*, int8_t>> column_gravity(int8_t x, GridObjSprite* const column[]) const;
  void warp_transfers();
  // The row an object arriving through the warp into column w lands in; -1 when there is no room.
  int8_t warp_entry_row(int8_t w) const;
  void warp_enter_column(GridObjSprite* object, int8_t w, int8_t row);
  void warp_waiting_enter();  // objects waiting in a warp enter when their destination has room
  void leave_board(GridObjSprite* object);
  void land_and_bounce(GridObjSprite* object);
  void fall_to_target(GridObjSprite* object, float distance);
  GridObjSprite* refill_object(int8_t x, int8_t y, int8_t prev, int& characters);
  bool column_missile_flying(int8_t x) const;

  // ---- The board at rest ----
  bool objects_moving() const;
  bool board_settled() const;  // no missile flies and no object moves
  bool special_on_board() const;
  // The piece stops where it is going and is held by an effect (a falling piece is put in its cell at once).
  void hold_piece(GridObjSprite* piece);
  bool piece_held() const;  // some piece of the board is held by an effect

  // ---- Named changes of the tables, for the effects, the boosters, the shuffle and the automatic player ----
  // Puts `object` in the grid entry of (x, y), null to empty it; the caller adds, moves or removes its sprite.
  void set_cell(int8_t x, int8_t y, GridObjSprite* object) { obj_grid_[x][y] = object; }
  void set_bubble(int8_t x, int8_t y, GridObjSprite* bubble) { bubble_grid_[9 * x + y] = bubble; }
  // The tap's cell and selection, as the automatic player's touch begin sets them.
  void set_touch(int8_t x, int8_t y) {
    touch_x_ = x;
    touch_y_ = y;
  }
  void select_group(const CellGroup& group) { selected_group_ = group; }
  void clear_selection() { selected_group_.clear(); }
  // The characters' columns and states, as their search and their walk out find them.
  void set_chr_column(int k, int8_t x) { chr_column_[k] = x; }
  void set_chr_state(int k, int8_t state) { chr_state_[k] = state; }
  // The ice on the board, as the ice's count finds it.
  void set_ice_count(uint8_t count) { ice_count_ = count; }
  void add_ice() { ++ice_count_; }
  // Every object, bubble and waiting piece of the board leaves the layer; the warps' markers too for a whole stage.
  void clear_objects(bool whole_stage);

  // ---- Showcase board: every object kind at once, for tests and artists ----
  void build_showcase_board();

  // ---- Blast chains ----
  // A new chain of blasts: its serial, which every cell it hits is stamped with.
  int32_t next_blast_serial() { return ++blast_serial_; }
  void stamp_hit(int8_t x, int8_t y, int32_t serial) { hit_stamp_[x][y] = serial; }

  // ---- What others read ----
  const auto& visible_size() const { return visible_size_; }
  const auto& visible_origin() const { return visible_origin_; }
  const auto& obj_grid() const { return obj_grid_; }
  const auto& bubble_grid() const { return bubble_grid_; }  // index 9x + y
  const GroupList& group_list() const { return group_list_; }
  const CellGroup& chain_set() const { return chain_set_; }
  const std::set<int8_t>& selected_group() const { return selected_group_; }
  const std::list<engine::Sprite*>& itemback_list() const { return itemback_list_; }
  int8_t touch_x() const { return touch_x_; }
  int8_t touch_y() const { return touch_y_; }
  const auto& stage_file() const { return stage_file_; }
  const auto& layout() const { return layout_; }
  const auto& refill_cum() const { return refill_cum_; }
  const auto& column_z() const { return column_z_; }
  int8_t special_key() const { return special_key_; }
  const auto& chr_kinds() const { return chr_kinds_; }  // (kind, spawn chance in percent)
  const auto& chr_column() const { return chr_column_; }
  const auto& chr_state() const { return chr_state_; }  // 0 on the board, 1 just left, 2 waiting to drop in
  int8_t chr_count() const { return chr_count_; }
  uint8_t ice_count() const { return ice_count_; }
  const auto& warp_link() const { return warp_link_; }
  uint8_t has_warps() const { return has_warps_; }
  const auto& column_rows() const { return column_rows_; }
  const auto& warp_markers() const { return warp_markers_; }  // slot 2w + (1 top, 0 bottom)
  int8_t goal_type() const { return goal_type_; }             // kind code of the goal object
  bool regroup_pending() const { return regroup_pending_; }
  const auto& warp_waiting() const { return warp_waiting_; }
  int8_t chr_leaving() const { return chr_leaving_; }
  int32_t blast_serial() const { return blast_serial_; }
  const auto& hit_stamp() const { return hit_stamp_; }  // blast serial that last hit each cell
  int32_t turns() const { return turns_; }  // taps (the player's or automatic) resolved into a blast or a fired special

 private:
  friend struct BoardTestPeer;  // the tests' fixtures build and break boards cell by cell

  GameLayer& layer_;

  float visible_size_[2] = {};
  float visible_origin_[2] = {};
  GridObjSprite* obj_grid_[kCols][kRowsWithEdges] = {};
  GridObjSprite* bubble_grid_[82] = {};  // index 9x + y
  GroupList group_list_;
  CellGroup chain_set_;
  std::set<int8_t> selected_group_;
  std::list<engine::Sprite*> itemback_list_;
  std::list<std::list<GridObjSprite*>> fall_lists_;
  std::list<std::list<GridObjSprite*>> new_fall_lists_;
  int8_t touch_x_ = -1, touch_y_ = -1;
  uint8_t stage_file_[300] = {};
  uint8_t layout_[kCols][kRowsWithEdges] = {};
  int8_t chain_color_[kCols][kRowsWithEdges] = {};
  int8_t refill_cum_[5] = {};
  int16_t column_z_[kCols] = {};
  int8_t special_key_ = kNoKey;
  int8_t chr_kinds_[4][2] = {};
  int8_t chr_column_[4] = {-1, -1, -1, -1};
  int8_t chr_state_[4] = {};
  int8_t chr_count_ = 0;
  uint8_t ice_count_ = 0;
  int8_t warp_link_[kCols][2] = {};
  uint8_t has_warps_ = 0;
  int8_t column_rows_[kCols][2] = {};
  engine::Node* warp_markers_[8] = {};
  int8_t goal_type_ = 0;
  bool regroup_pending_ = false;
  // Objects that left through a warp whose destination had no room: they wait in the source's row-0 slot.
  std::list<std::pair<GridObjSprite*, int8_t>> warp_waiting_;  // (object, source column)
  int fillup_serial_ = 0;
  int pending_fillups_ = 0;
  int8_t chr_leaving_ = 0;  // characters walking out at the bottom (no longer in the grid)
  // Characters the refill made in the turn `chr_refill_turn`: a turn makes at
  // most a board's worth, so a stage whose every new object is a character
  // still comes to rest when they walk out as fast as they come.
  int32_t chr_refill_turn_ = -1;
  int chr_refill_made_ = 0;
  int32_t blast_serial_ = 0;
  int32_t hit_stamp_[kCols][kRowsWithEdges] = {};
  int32_t turns_ = 0;
};
