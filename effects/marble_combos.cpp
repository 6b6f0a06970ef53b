// Marble combinations. With a missile or a bomb the marble's lightning turns
// every free jewel of its colour into that special; the specials then fire
// zone by zone, a zone every 0.1 s from the top band down, each new band
// waiting for the one above to be done, and a last sweep fires whatever of
// that kind is left. The player cannot touch the board meanwhile. Two marbles
// clear the whole board at once, firing nothing.
#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr float kZoneTick = 0.1f;
constexpr float kWipeMultiplier = 4;

int8_t zone_left(int z) { return static_cast<int8_t>(3 * (z % 3)); }
int8_t zone_top(int z) { return static_cast<int8_t>(9 - 3 * (z / 3)); }

}  // namespace

void GameLayer::color_missile_bomb_proc(int8_t x, int8_t y, int8_t colour, int8_t made_kind, float multiplier) {
  colour_combo_pending = 1;
  refresh_input();
  combo_kind = made_kind;
  combo_zone = 0;
  combo_last_cell = -1;
  engine::Animation* frames = make_lightning_frames();
  make_origin_light(x, y, kind::first_marble, multiplier);
  for (int8_t cx = 0; cx < kCols; ++cx) {
    for (int8_t cy = column_rows[cx][0]; cy <= column_rows[cx][1] && cy >= 1; ++cy) {
      GridObjSprite* o = obj_grid[cx][cy];
      if (o && o->kind == colour && o->move_state != motion::held && o->overlay_kind == 0)
        color_lighting_proc(frames, x, y, cx, cy, made_kind, multiplier);
    }
  }
}

void GameLayer::color_combo_proc(float dt) {
  if (combo_last_cell == -1) {
    colour_combo_active = 0;
    // The board is settled whatever the state, or what the last sweep emptied stays empty.
    refresh_input();
    settle_board();
    return;
  }
  if (combo_zone >= 9) {
    if (missiles_flying() || piece_held()) return;
    for (int8_t x = 0; x < kCols; ++x)
      for (int8_t y = column_rows[x][0]; y <= column_rows[x][1] && y >= 1; ++y) fire_made_special(x, y, combo_kind);
    combo_last_cell = -1;  // the phase ends on the next frame
    return;
  }
  combo_timer += dt;
  if (combo_timer < kZoneTick) return;
  combo_timer = 0;
  const int z = combo_zone;
  if (z == 3 || z == 6) {
    if (piece_held()) return;  // a new band waits until the band above is done
    ++blast_serial;
    bool fired = false;
    while (!fired && combo_zone <= 8) {
      fired = color_missile_bomb_exec(zone_left(combo_zone), zone_top(combo_zone), combo_kind);
      ++combo_zone;
    }
    return;
  }
  ++blast_serial;
  color_missile_bomb_exec(zone_left(z), zone_top(z), combo_kind);
  if (z == 2 || z == 5 || z == 8) settle_board();
  ++combo_zone;
}

bool GameLayer::color_missile_bomb_exec(int8_t x0, int8_t ytop, int8_t kind) {
  bool fired = false;
  for (int8_t y = ytop; y >= ytop - 2; --y)
    for (int8_t x = x0; x <= x0 + 2; ++x) fired = fire_made_special(x, y, kind) || fired;
  return fired;
}

bool GameLayer::fire_made_special(int8_t x, int8_t y, int8_t kind) {
  GridObjSprite* o = obj_grid[x][y];
  if (!o || o->move_state == motion::held) return false;
  const int8_t k = o->kind;
  if (kind == kind::bomb) {
    if (k != kind::bomb) return false;
    const int bubble = obstacles().remove_bubble(x, y, 1.7f);
    score_proc(x, y, static_cast<int16_t>(bubble + (goal_step(k) ? 250 : 205)));
    ++blast_serial;
    bomb_3x3_touch(x, y, blast_serial);
    return true;
  }
  if (k != kind::row_missile && k != kind::column_missile) return false;
  const int bubble = obstacles().remove_bubble(x, y, 1.5f);
  score_proc(x, y, static_cast<int16_t>(bubble + (goal_step(k) ? 150 : 105)));
  ++blast_serial;
  trigger_missile(x, y, k, blast_serial, 1.5f);
  return true;
}

void GameLayer::bomb_9x9_proc() {
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = column_rows[x][0]; y <= column_rows[x][1] && y >= 1; ++y) {
      GridObjSprite* o = obj_grid[x][y];
      int points = o && o->move_state != motion::held ? nine_cell_effect(x, y, o) : 0;
      points += obstacles().remove_bubble(x, y, kWipeMultiplier);
      if (points > 0) score_proc(x, y, static_cast<int16_t>(points));
    }
  }
  play_board_effect("ani/game/marble2", cell_center(4, 5));
  schedule_fillup(0.5f);
}

int GameLayer::nine_cell_effect(int8_t x, int8_t y, GridObjSprite* piece) {
  const int8_t k = piece->kind;
  if (piece->overlay_kind != 0 || (!kind::is_jewel(k) && !kind::is_special(k)))
    return obstacles().obstacle_blast_hit(x, y,
                                          kWipeMultiplier);  // spider, web, dice, rings, ice, cans: 200 or 20 finished
  int points = 0;
  if (kind::is_jewel(k)) {
    jewelry_animation(x, y, k);
    points = goal_step(k) ? 200 : 20;  // removed where it stands, even when it counts for the goal
  } else if (k == kind::row_missile || k == kind::column_missile) {
    points = goal_step(k) ? 600 : 400;
  } else if (k == kind::bomb) {
    points = goal_step(k) ? 1000 : 800;
  } else {
    points = goal_step(k) ? 1400 : 1200;
  }
  remove_object(x, y);  // specials go without firing
  return points;
}
