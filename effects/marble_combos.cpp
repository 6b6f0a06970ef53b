// Marble combinations. With a missile or a bomb the marble's lightning turns
// every free jewel of its colour into that special; the specials then fire
// zone by zone, a zone every 0.1 s from the top band down, each new band
// waiting for the one above to be done, and a last sweep fires whatever of
// that kind is left. The player cannot touch the board meanwhile. Two marbles
// clear the whole board at once, firing nothing.
#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr float kZoneTick = 0.1f;
constexpr float kWipeMultiplier = 4;

int8_t zone_left(int z) { return static_cast<int8_t>(3 * (z % 3)); }
int8_t zone_top(int z) { return static_cast<int8_t>(9 - 3 * (z / 3)); }

}  // namespace

void Specials::color_missile_bomb_proc(int8_t x, int8_t y, int8_t colour, int8_t made_kind, float multiplier) {
  colour_combo_pending_ = 1;
  layer_.refresh_input();
  combo_kind_ = made_kind;
  combo_zone_ = 0;
  combo_last_cell_ = -1;
  engine::Animation* frames = make_lightning_frames();
  make_origin_light(x, y, kind::first_marble, multiplier);
  for (int8_t cx = 0; cx < kCols; ++cx) {
    for (int8_t cy = layer_.board().column_rows()[cx][0]; cy <= layer_.board().column_rows()[cx][1] && cy >= 1; ++cy) {
      GridObjSprite* o = layer_.board().obj_grid()[cx][cy];
      if (o && o->kind == colour && o->move_state != motion::held && o->overlay_kind == 0)
        color_lighting_proc(frames, x, y, cx, cy, made_kind, multiplier);
    }
  }
}

void Specials::color_combo_proc(float dt) {
  if (combo_last_cell_ == -1) {
    colour_combo_active_ = 0;
    // The board is settled whatever the state, or what the last sweep emptied stays empty.
    layer_.refresh_input();
    layer_.board().settle_board();
    return;
  }
  if (combo_zone_ >= 9) {
    if (missiles_flying() || layer_.board().piece_held()) return;
    for (int8_t x = 0; x < kCols; ++x)
      for (int8_t y = layer_.board().column_rows()[x][0]; y <= layer_.board().column_rows()[x][1] && y >= 1; ++y)
        fire_made_special(x, y, combo_kind_);
    combo_last_cell_ = -1;  // the phase ends on the next frame
    return;
  }
  combo_timer_ += dt;
  if (combo_timer_ < kZoneTick) return;
  combo_timer_ = 0;
  const int z = combo_zone_;
  if (z == 3 || z == 6) {
    if (layer_.board().piece_held()) return;  // a new band waits until the band above is done
    layer_.board().next_blast_serial();
    bool fired = false;
    while (!fired && combo_zone_ <= 8) {
      fired = color_missile_bomb_exec(zone_left(combo_zone_), zone_top(combo_zone_), combo_kind_);
      ++combo_zone_;
    }
    return;
  }
  layer_.board().next_blast_serial();
  color_missile_bomb_exec(zone_left(z), zone_top(z), combo_kind_);
  if (z == 2 || z == 5 || z == 8) layer_.board().settle_board();
  ++combo_zone_;
}

bool Specials::color_missile_bomb_exec(int8_t x0, int8_t ytop, int8_t kind) {
  bool fired = false;
  for (int8_t y = ytop; y >= ytop - 2; --y)
    for (int8_t x = x0; x <= x0 + 2; ++x) fired = fire_made_special(x, y, kind) || fired;
  return fired;
}

bool Specials::fire_made_special(int8_t x, int8_t y, int8_t kind) {
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o || o->move_state == motion::held) return false;
  const int8_t k = o->kind;
  if (kind == kind::bomb) {
    if (k != kind::bomb) return false;
    const int bubble = layer_.obstacles().remove_bubble(x, y, 1.7f);
    layer_.score_goals().score_proc(x, y,
                                    static_cast<int16_t>(bubble + (layer_.score_goals().goal_step(k) ? 250 : 205)));
    layer_.board().next_blast_serial();
    layer_.specials().bomb_3x3_touch(x, y, layer_.board().blast_serial());
    return true;
  }
  if (k != kind::row_missile && k != kind::column_missile) return false;
  const int bubble = layer_.obstacles().remove_bubble(x, y, 1.5f);
  layer_.score_goals().score_proc(x, y, static_cast<int16_t>(bubble + (layer_.score_goals().goal_step(k) ? 150 : 105)));
  layer_.board().next_blast_serial();
  trigger_missile(x, y, k, layer_.board().blast_serial(), 1.5f);
  return true;
}

void Specials::bomb_9x9_proc() {
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = layer_.board().column_rows()[x][0]; y <= layer_.board().column_rows()[x][1] && y >= 1; ++y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      int points = o && o->move_state != motion::held ? nine_cell_effect(x, y, o) : 0;
      points += layer_.obstacles().remove_bubble(x, y, kWipeMultiplier);
      if (points > 0) layer_.score_goals().score_proc(x, y, static_cast<int16_t>(points));
    }
  }
  layer_.specials().play_board_effect("ani/game/marble2", layer_.board().cell_center(4, 5));
  layer_.board().schedule_fillup(0.5f);
}

int Specials::nine_cell_effect(int8_t x, int8_t y, GridObjSprite* piece) {
  const int8_t k = piece->kind;
  if (piece->overlay_kind != 0 || (!kind::is_jewel(k) && !kind::is_special(k)))
    return layer_.obstacles().obstacle_blast_hit(
        x, y, kWipeMultiplier);  // spider, web, dice, rings, ice, cans: 200 or 20 finished
  int points = 0;
  if (kind::is_jewel(k)) {
    layer_.board().jewelry_animation(x, y, k);
    points = layer_.score_goals().goal_step(k) ? 200 : 20;  // removed where it stands, even when it counts for the goal
  } else if (k == kind::row_missile || k == kind::column_missile) {
    points = layer_.score_goals().goal_step(k) ? 600 : 400;
  } else if (k == kind::bomb) {
    points = layer_.score_goals().goal_step(k) ? 1000 : 800;
  } else {
    points = layer_.score_goals().goal_step(k) ? 1400 : 1200;
  }
  layer_.board().remove_object(x, y);  // specials go without firing
  return points;
}
