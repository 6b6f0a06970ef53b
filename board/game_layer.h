// The layer of the game scene. One class holds a whole stage; its code is
// split by subsystem over the folders of the game (board/, effects/, ...).
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>

#include "board/grid_obj_sprite.h"
#include "engine/events.h"
#include "engine/layer.h"

constexpr int kCols = 9;
constexpr int kRowsWithEdges = 11;  // rows 0 and 10 are the warp edges
constexpr int kCellSize = 76;
constexpr float kBoardLeft = 18;     // from the visible origin
constexpr float kBoardBottom = 120;  // bottom edge of row 0

// Layout codes of a cell.
constexpr uint8_t kCellNone = 'Q';
constexpr uint8_t kCellPass = 'R';
constexpr uint8_t kCellNormal = 'S';

constexpr int8_t cell_key(int x, int y) { return static_cast<int8_t>(x * 10 + y); }
constexpr int key_x(int8_t key) { return key / 10; }
constexpr int key_y(int8_t key) { return key % 10; }

class GameLayer : public engine::Layer {
 public:
  // The game scene: an empty scene holding a built GameLayer; without the
  // layer when the build fails.
  static engine::Scene* createScene();
  static GameLayer* create();

  GameLayer();
  bool init() override;

  // ---- Board model: coordinates, tables and object factories ----
  engine::Vec2 cell_center(int x, int y) const;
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
  void reset_board_tables();
  // The play state a new build starts from: empty tables, no popup, no call flags.
  void reset_play_state();

  float visible_size[2] = {};
  float visible_origin[2] = {};
  GridObjSprite* obj_grid[kCols][kRowsWithEdges] = {};
  GridObjSprite* bubble_grid[82] = {};  // index 9x + y
  std::list<std::set<int8_t>> group_list;
  std::set<int8_t> chain_set;
  std::set<int8_t> selected_group;
  std::list<engine::Sprite*> itemback_list;
  std::list<std::list<GridObjSprite*>> fall_lists;
  std::list<std::list<GridObjSprite*>> new_fall_lists;
  int8_t touch_x = -1, touch_y = -1;
  uint8_t stage_file[300] = {};
  uint8_t layout[kCols][kRowsWithEdges] = {};
  int8_t chain_color[kCols][kRowsWithEdges] = {};
  int8_t refill_cum[5] = {};
  int16_t column_z[kCols] = {};
  int8_t special_key = -1;
  int8_t chr_kinds[4][2] = {};  // (kind, spawn chance in percent)
  int8_t chr_column[4] = {-1, -1, -1, -1};
  int8_t chr_state[4] = {};     // 0 on the board, 1 just left, 2 waiting to drop in
  int8_t chr_count = 0;
  uint8_t ice_count = 0;
  int8_t warp_link[kCols][2] = {};
  uint8_t has_warps = 0;
  int8_t moves_left = 0;
  int8_t goal_left = 0;
  int8_t column_rows[kCols][2] = {};
  uint8_t game_state = 0;
  float state_timer = 0;
  int8_t bonus_zone_order[9] = {};

  // ---- Stage files and board set-up ----
  // The stage file for the current mode and stage index; moves taken off for
  // the folded stage ranges.
  static std::string stage_file_name(int8_t play_type, int16_t stage_index, int8_t versus_index);
  bool init_map_data();
  void create_map_object();
  void warp_animation(int8_t x, int8_t edge_row, int8_t warp_colour);
  void place_overlay(int8_t x, int8_t y, int8_t code);  // spider, web or bubble of a cell at set-up
  engine::Node* warp_markers[8] = {};  // slot 2w + (1 top, 0 bottom)
  int8_t goal_type = 0;                // kind code of the goal object

  // ---- Score, goals and moves ----
  int32_t score = 0;
  int8_t stars_earned = 0;
  int32_t target_score = 0;
  int32_t star1_score = 0;
  int32_t star2_score = 0;

  // ---- Specials and obstacles ----
  int32_t blast_serial = 0;
  int32_t hit_stamp[kCols][kRowsWithEdges] = {};  // blast serial that last hit each cell
  uint8_t ice_hit = 0;                            // a move broke ice

  // ---- Shuffle and hint ----
  uint8_t shuffle_state = 0;
  float shuffle_timer = 0;
  int16_t hint_count = 0;
  std::list<int8_t> hint_list;

  // ---- Game screen (built with the layer) ----
  void load_game_sheets();  // the picture atlases of the game screen
  void build_hud();         // background, top bar, counters, boosters, automatic play
  void view_frame();        // the board frame from `layout`
  void create_hud_marks();  // mode marks made with the board: star marks, challenge and versus displays
  void build_popups();      // the pre-built hidden popups

  // ---- Input ----
  engine::EventListenerTouchOneByOne* touch_listener = nullptr;
  engine::EventListenerKeyboard* key_listener = nullptr;

  // ---- Showcase board: every object kind at once, for tests and artists ----
  static GameLayer* create_showcase();
  bool init_showcase();
  void build_showcase_board();

 private:
  void build_input_listeners();
  void go_back_to_menu();
};
