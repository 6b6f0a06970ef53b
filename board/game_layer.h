// The layer of the game scene: the frame step, the scene's life and the
// board core (grid, tables, factories, grouping, taps, gravity and refill,
// blasts and combinations). The rest of the screen is made of parts that own
// their state (specials, obstacles, hint and shuffle, boosters, automatic
// player, HUD, popups, tutorial, versus, the turn, score and goals); the
// layer builds them, holds them and reaches them through the accessors below.
// It implements the screen events the boosters, the modes and the automatic
// player send up (board/screen_events.h) in game/screen_events.cpp.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "board/cell_group.h"
#include "board/codes.h"
#include "board/grid_obj_sprite.h"
#include "board/screen_events.h"
#include "engine/actions.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/scale9_sprite.h"
#include "engine/skeleton.h"

constexpr uint8_t kAiNone = 255;   // no cell found by the automatic player's searches
constexpr int kVersusWinGold = 2;  // what a versus win credits, as its result shows

class AutoPlayer;
class Boosters;
class Specials;
class HintShuffle;
class GamePopups;
class Hud;
class Tutorial;
class VersusMode;
class Obstacles;
class Turn;
class ScoreGoals;

class GameLayer : public engine::Layer, public ScreenEvents {
 public:
  // The game scene: an empty scene holding a built GameLayer; without the
  // layer when the build fails.
  static engine::Scene* createScene();
  static GameLayer* create();

  GameLayer();
  ~GameLayer() override;
  bool init() override;

  // ---- The parts of the game screen: each owns its state, the layer holds and wires them ----
  Specials& specials() { return *specials_; }  // missiles in flight and the colour marble (effects/specials.h)
  const Specials& specials() const { return *specials_; }
  Obstacles& obstacles() { return *obstacles_; }  // bubbles, ice, spiders, cans, dice, blocks, characters
  const Obstacles& obstacles() const { return *obstacles_; }
  HintShuffle& hint_shuffle() { return *hint_shuffle_; }  // the hint's pulse and the shuffle (board/hint_shuffle.h)
  const HintShuffle& hint_shuffle() const { return *hint_shuffle_; }
  Boosters& boosters() { return *boosters_; }  // the armed booster and its tools (boosters/boosters.h)
  const Boosters& boosters() const { return *boosters_; }
  AutoPlayer& auto_player() { return *auto_player_; }  // the automatic player (autoplay/auto_player.h)
  const AutoPlayer& auto_player() const { return *auto_player_; }
  Hud& hud() { return *hud_; }  // the pictures, counters, gauges and buttons around the board (screens/hud.h)
  const Hud& hud() const { return *hud_; }
  GamePopups& popups() { return *popups_; }  // popups, result, lucky spin, input rule (screens/game_popups.h)
  const GamePopups& popups() const { return *popups_; }
  Tutorial& tutorial() { return *tutorial_; }  // the guided first stages and introductions (screens/tutorial.h)
  const Tutorial& tutorial() const { return *tutorial_; }
  VersusMode& versus() { return *versus_; }  // the versus match on this screen (modes/versus_mode.h)
  const VersusMode& versus() const { return *versus_; }
  Turn& turn() { return *turn_; }  // the turn state, its per-frame step and the end-of-stage bonus (board/turn.h)
  const Turn& turn() const { return *turn_; }
  ScoreGoals& score_goals() { return *score_goals_; }  // points, stars, moves and the goal left (effects/score_goals.h)
  const ScoreGoals& score_goals() const { return *score_goals_; }
  // What the boosters, the modes and the automatic player tell the parts above them (board/screen_events.h).
  ScreenEvents& screen_events() { return *this; }

  // ---- Board model: coordinates, tables and object factories ----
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
  void reset_board_tables();
  // The play state a new build starts from: empty tables, no popup, no call flags.
  void reset_play_state();
  // Takes the visible size and origin the board is laid out in.
  void read_visible_area();

  float visible_size[2] = {};
  float visible_origin[2] = {};
  GridObjSprite* obj_grid[kCols][kRowsWithEdges] = {};
  GridObjSprite* bubble_grid[82] = {};  // index 9x + y
  GroupList group_list;
  CellGroup chain_set;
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
  int8_t special_key = kNoKey;
  int8_t chr_kinds[4][2] = {};  // (kind, spawn chance in percent)
  int8_t chr_column[4] = {-1, -1, -1, -1};
  int8_t chr_state[4] = {};  // 0 on the board, 1 just left, 2 waiting to drop in
  int8_t chr_count = 0;
  uint8_t ice_count = 0;
  int8_t warp_link[kCols][2] = {};
  uint8_t has_warps = 0;
  int8_t column_rows[kCols][2] = {};

  // ---- Stage files and board set-up ----
  // The stage file for the current mode and stage index; moves taken off for
  // the folded stage ranges.
  static std::string stage_file_name(int8_t type, int16_t stage_index, int8_t versus_index);
  bool init_map_data();
  void create_map_object();
  void warp_animation(int8_t x, int8_t edge_row, int8_t warp_colour);
  void place_overlay(int8_t x, int8_t y, int8_t code);  // spider, web or bubble of a cell at set-up
  engine::Node* warp_markers[8] = {};                   // slot 2w + (1 top, 0 bottom)
  int8_t goal_type = 0;                                 // kind code of the goal object

  // ---- Score, goals and moves: score_goals() (effects/score_goals.h) ----

  // ---- Grouping and previews ----
  void find_all_chain();
  void jewerlyblock_next_exchange(bool flip);
  // After any change of the board: the groups, previews and highlights found again
  // (`find_all_chain`, then `jewerlyblock_next_exchange`).
  void regroup_board(bool flip = false);
  // An object came to rest: one regroup at the end of the frame serves every
  // object that lands in it (at once when called outside a frame).
  void regroup_board_at_end_of_frame();
  bool regroup_pending = false;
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
  bool refill_pending() const { return pending_fillups > 0; }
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
  // Objects that left through a warp whose destination had no room: they wait in the source's row-0 slot.
  std::list<std::pair<GridObjSprite*, int8_t>> warp_waiting;  // (object, source column)
  int fillup_serial = 0;
  int pending_fillups = 0;
  int8_t chr_leaving = 0;  // characters walking out at the bottom (no longer in the grid)
  // Characters the refill made in the turn `chr_refill_turn`: a turn makes at
  // most a board's worth, so a stage whose every new object is a character
  // still comes to rest when they walk out as fast as they come.
  int32_t chr_refill_turn = -1;
  int chr_refill_made = 0;

  // ---- Turn state machine ----
  void update(float dt) override;
  // Frames in which update() would only count the automatic player's and the
  // hint's time: a stage in play waiting for its next tap. Anything else
  // (a popup, the end of a stage, a flight, a shuffle, a tutorial) is never quiet.
  int quiet_frames(int limit, float dt) const override;
  void pass_quiet_frames(int frames, float dt) override;
  bool result_shown() const;
  bool objects_moving() const;
  bool board_settled() const;  // no missile flies and no object moves
  bool special_on_board() const;

  // ---- Specials ----
  // A merged group turns into its special, or its specials fire together (combinations).
  void cb_obj_change_done(engine::Node* node);
  void cb_obj_change_after(engine::Node* node);
  void fire_combination(int8_t x, int8_t y, int8_t tapped, int8_t partner);
  // The end-of-stage bonus in the zone whose top-left cell is (x, y): one jewel made a special; its specials fired.
  bool result_make_missile_bomb(int8_t x, int8_t y);
  bool result_missile_bomb_exec(int8_t x, int8_t y);
  void bonus_fire_special(int8_t x, int8_t y, int8_t kind, bool made_by_bonus);
  // Bombs and the combinations without a marble.
  void bomb_3x3_touch(int8_t x, int8_t y, int32_t serial);
  void bomb_3x3_proc(int8_t x, int8_t y, int32_t serial, float multiplier);
  void missile_3x3_proc(int8_t x, int8_t y, int32_t serial);
  void bomb_7x7_proc(int8_t x, int8_t y, int32_t serial);
  // One cell of a blast: once per chain (its hit stamp), the cell effect, the bubble, the points shown. True when
  // the cell effect was taken.
  bool blast_cell(int8_t x, int8_t y, int8_t blast_kind, int32_t serial, float multiplier);
  // What a blast of kind 41, 42 (sweeps), 43 (3x3 bomb) or 53 (7x7) does to the piece in (x, y); its points.
  int effect_missile_bomb(int8_t x, int8_t y, int8_t blast_kind, int32_t serial, float multiplier);
  // The piece stops where it is going and is held by an effect (a falling piece is put in its cell at once).
  void hold_piece(GridObjSprite* piece);
  bool piece_held() const;  // some piece of the board is held by an effect
  // A skeletal effect ("ani/game/boom") played once at a point, z 1990; it removes itself at its end.
  void play_board_effect(const std::string& name, engine::Vec2 at);
  // The same at z, raising `done_flag` (a flag the per-frame step consumes) when it ends or cannot play.
  void play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag);

  // ---- Specials and obstacles ----
  int32_t blast_serial = 0;
  int32_t hit_stamp[kCols][kRowsWithEdges] = {};  // blast serial that last hit each cell

  // ---- Taps counted ----
  int32_t turns = 0;  // taps (the player's or automatic) resolved into a blast or a fired special

  // ---- Game screen (built with the layer) ----
  void load_game_sheets();  // the picture atlases of the game screen

  void cb_gamemenu_touched(engine::Ref* sender);  // every button of the layer, dispatched on its tag

  // ---- Popups, the result and restarts (screens/) ----
  void refresh_input();  // popups().refresh_input(), asked after every change of what the screen takes
  // Restarts and leaving.
  void clear_board_for_restart(bool whole_stage);
  void next_init_game();
  void re_init_game();
  void pre_replaceScene();
  void cb_replaceTimer(float dt);
  bool leaving = false;  // the scene is being left: nothing more is started on it

  // ---- Showcase board: every object kind at once, for tests and artists ----
  static GameLayer* create_showcase();
  bool init_showcase();
  void build_showcase_board();

 private:
  // ---- ScreenEvents, handed to the popups, the tutorial and the automatic player (game/screen_events.cpp) ----
  bool hud_takes_input() const override;
  void view_item_purchase(int item) override;
  void booster_chosen() override;
  bool tutorial_running() const override;
  bool result_on_screen() const override;
  void view_result() override;
  void hide_result() override;
  void hide_under_notice() override;
  MessagePopup* open_notice(engine::Vec2 centre, int text) override;
  void close_notice(MessagePopup* notice) override;
  bool tutorial_at_intro() const override;
  void tutorial_end_proc() override;
  void enable_input_listeners() override;
  bool tutorial_group_allowed(const GridObjSprite* object) const override;
  bool tutorial_tap_allowed(const GridObjSprite* object) const override;
  bool tutorial_touch_end_proc() override;
  void tutorial_tap_stands_proc() override;

  // Declared in the order they are made; they end in the reverse order, before the layer's own tables.
  std::unique_ptr<Specials> specials_;
  std::unique_ptr<Obstacles> obstacles_;
  std::unique_ptr<HintShuffle> hint_shuffle_;
  std::unique_ptr<Boosters> boosters_;
  std::unique_ptr<AutoPlayer> auto_player_;
  std::unique_ptr<Hud> hud_;
  std::unique_ptr<Tutorial> tutorial_;
  std::unique_ptr<VersusMode> versus_;  // built with the layer, whatever the play type
  std::unique_ptr<GamePopups> popups_;
  std::unique_ptr<Turn> turn_;
  std::unique_ptr<ScoreGoals> score_goals_;
};

// The game screen of the running scene, or null when another scene runs.
GameLayer* running_game_layer();
