// The specials: those a group makes, bombs and combinations, the end-of-stage bonus's blasts, the missiles flying
// over the board and the colour marble's lights and zone-by-zone firing. It owns the flights, the lights and the
// combination's phase, and blasts, scores, settles and refills the board through the board's calls.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "board/grid_obj_sprite.h"
#include "engine/math.h"
#include "engine/ref.h"

class GameLayer;
namespace engine {
class Animation;
class Node;
}  // namespace engine

class Specials {
 public:
  explicit Specials(GameLayer& layer);

  // ---- Missiles in flight ----
  // A flight keeps its sprites alive by handle; one taken off the layer by another path ends the flight.
  struct MissileFlight {
    int32_t serial = 0;
    int frames = 0;
    engine::RefPtr<GridObjSprite> low;   // left or lower piece
    engine::RefPtr<GridObjSprite> high;  // right or upper piece
    engine::RefPtr<engine::Sprite> trail;
  };
  struct WideMissileFlight {
    int32_t serial = 0;
    int frames = 0;
    int8_t origin = 0;  // cell key
    engine::RefPtr<GridObjSprite> low;
    engine::RefPtr<GridObjSprite> high;
    engine::RefPtr<engine::Sprite> trail;
  };
  // Both pieces of a flight are still on the layer.
  bool flight_on_layer(const GridObjSprite* low, const GridObjSprite* high) const;
  const std::list<MissileFlight>& missile_list() const { return missile_list_; }
  const std::list<WideMissileFlight>& wide_missile_list() const { return wide_missile_list_; }
  void add_wide_flight(const WideMissileFlight& flight) { wide_missile_list_.push_back(flight); }  // the 3-wide sweep
  bool missiles_flying() const;
  // Active: the specials a marble combination made are being fired. Pending: the combination's lightning is on
  // its way; its firing follows.
  uint8_t colour_combo_active() const { return colour_combo_active_; }
  uint8_t colour_combo_pending() const { return colour_combo_pending_; }

  // Missiles: the trigger of the one in (x, y), its launch, its flight (every frame) and its pass over one cell.
  void missile_h_touch(int8_t x, int8_t y, int32_t serial, float multiplier);
  void missile_v_touch(int8_t x, int8_t y, int32_t serial, float multiplier);
  void trigger_missile(int8_t x, int8_t y, int8_t kind, int32_t serial, float multiplier);
  void cb_missile_change_done(engine::Node* node);
  void make_missile(int8_t x, int8_t y, int8_t kind, int32_t serial, float multiplier);
  void missile_flight_proc(float dt);
  int8_t missile_flight_step(MissileFlight& flight);  // 0 while it flies, else the kind of the missile that landed
  bool wide_missile_step(WideMissileFlight& flight);  // false once both sweeps are over
  void missile_h_proc(int8_t x, int8_t y, int32_t serial);
  void missile_v_proc(int8_t x, int8_t y, int32_t serial);

  // ---- Colour marble ----
  // A marble alone strikes every jewel and dice of its colour with lightning; with a missile or bomb its lightning
  // makes specials that then fire zone by zone; two marbles clear the board.
  void bomb_color_touch(int8_t x, int8_t y, int8_t marble_kind);
  void color_missile_bomb_proc(int8_t x, int8_t y, int8_t colour, int8_t made_kind, float multiplier);
  // The bolt's eight frames from the four pictures of `pattern` ("%d" is 1..4), each played twice.
  static engine::Animation* make_lightning_frames(const char* pattern = "light_%d.webp");
  // A bolt picture stretched and turned from one point to another.
  engine::Sprite* make_lighting_bolt(const char* frame_name, engine::Vec2 from, engine::Vec2 to);
  // The light on the marble's own cell; aux 0 for a marble alone, 44 for a combination.
  void make_origin_light(int8_t x, int8_t y, int32_t aux, float multiplier);
  void color_lighting_proc(engine::Animation* frames, int8_t ox, int8_t oy, int8_t tx, int8_t ty, int8_t made_kind,
                           float multiplier);
  engine::Sprite* make_color_lighting_line(engine::Vec2 from, engine::Vec2 to);
  void cb_colorbomb_target_light_done(engine::Node* node);
  void cb_colorbomb_org_light_done(engine::Node* node);
  void strike_target(int8_t x, int8_t y, int8_t made_kind, float multiplier);
  void end_origin_light(int8_t x, int8_t y, int32_t aux, float multiplier);
  void color_combo_proc(float dt);
  bool color_missile_bomb_exec(int8_t x0, int8_t ytop, int8_t kind);
  bool fire_made_special(int8_t x, int8_t y, int8_t kind);  // one special of the combination's kind, if it is one
  void bomb_9x9_proc();
  int nine_cell_effect(int8_t x, int8_t y, GridObjSprite* piece);
  // A light turning over its target holds the target by handle: the strike lands only while the target still stands
  // in its cell, so a piece another path took away meanwhile is never struck, nor whatever fell into its place.
  struct LightningStrike {
    engine::RefPtr<GridObjSprite> light;
    engine::RefPtr<GridObjSprite> target;
  };
  float combo_timer() const { return combo_timer_; }
  int8_t combo_kind() const { return combo_kind_; }            // 41 missiles or 43 bombs are made and fired
  int8_t combo_zone() const { return combo_zone_; }            // the next zone to fire, 9 once all were
  int8_t combo_last_cell() const { return combo_last_cell_; }  // the last special the lightning made; -1 none
  int lights_shining() const { return lights_shining_; }       // marble (and wand) lights still turning
  const std::list<LightningStrike>& lightning_list() const { return lightning_list_; }
  // A light of the magic wand starts or ends turning: it counts with the marble's.
  void light_started() { ++lights_shining_; }
  void light_ended() { --lights_shining_; }
  // A marble's lightning or a combination's firing is under way (the board may look quiet between two steps).
  bool marble_busy() const { return colour_combo_active_ || lights_shining_ > 0; }

  // A new board: nothing of a previous one may still be flying or firing.
  void reset();

  // ---- Blasts: the specials a group makes, bombs and the combinations ----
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
  // A skeletal effect ("ani/game/boom") played once at a point, z 1990; it removes itself at its end.
  void play_board_effect(const std::string& name, engine::Vec2 at);
  // The same at z, raising `done_flag` (a flag the per-frame step consumes) when it ends or cannot play.
  void play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag);

 private:
  GameLayer& layer_;
  std::list<MissileFlight> missile_list_;
  std::list<WideMissileFlight> wide_missile_list_;
  uint8_t colour_combo_active_ = 0;
  uint8_t colour_combo_pending_ = 0;
  float combo_timer_ = 0;
  int8_t combo_kind_ = 0;
  int8_t combo_zone_ = 0;
  int8_t combo_last_cell_ = -1;  // (0xff) none, or the phase is over
  int lights_shining_ = 0;
  std::list<LightningStrike> lightning_list_;
};
