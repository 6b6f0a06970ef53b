// Specials left by large groups: once the group has slid into the tapped
// piece, a previewed jewel becomes its special, or the specials that merged
// fire together. And the end-of-stage bonus, which turns the moves left over
// into specials and fires them zone by zone.
#include <cstdlib>

#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "state/sound.h"

void Specials::cb_obj_change_done(engine::Node* node) {
  auto* tapped = static_cast<GridObjSprite*>(node);
  tapped->set_visible(false);
  if (!kind::is_jewel(tapped->kind)) return;
  const int8_t sub = tapped->sub_kind;
  // Row missile, column missile or bomb by the preview; anything else makes the marble of the jewel's colour.
  const bool missile_or_bomb = sub >= 1 && sub <= 3;
  const auto made = static_cast<int8_t>(missile_or_bomb ? 40 + sub : 43 + tapped->kind);
  const auto index = static_cast<int8_t>(missile_or_bomb ? sub - 1 : tapped->kind + 2);
  GridObjSprite* special = layer_.board().createEtcObjSprite(tapped->grid_x, tapped->grid_y, made, 1, index);
  if (!special) return;
  special->move_state = motion::held;
  layer_.add_child(special, tapped->local_z_order());
  layer_.board().set_cell(tapped->grid_x, tapped->grid_y, special);
  stopEffect();
  playEffect("snd/11.ogg");
}

void Specials::cb_obj_change_after(engine::Node* node) {
  auto* tapped = static_cast<GridObjSprite*>(node);
  const int8_t x = tapped->grid_x, y = tapped->grid_y;
  GridObjSprite* piece = layer_.board().obj_grid()[x][y];
  if (piece) piece->move_state = motion::at_rest;
  if (kind::is_jewel(tapped->kind)) {
    if (piece == tapped)
      tapped->set_visible(true);  // no special could be made: the jewel stays as it was
    else
      tapped->remove_from_parent();
    layer_.board().settle_board();
    layer_.board().schedule_fillup(0.05f);
    return;
  }
  const int8_t tapped_kind = tapped->kind;
  const auto partner = static_cast<int8_t>(tapped->aux_value);
  if (piece == tapped)
    layer_.board().remove_object(x, y);
  else
    tapped->remove_from_parent();
  fire_combination(x, y, tapped_kind, partner);
}

bool Specials::result_make_missile_bomb(int8_t x0, int8_t ytop) {
  GridObjSprite* chosen = nullptr;
  for (int x = x0; x <= x0 + 2; ++x) {
    for (int y = ytop; y >= ytop - 2; --y) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !kind::is_jewel(o->kind) || o->move_state == motion::held) continue;
      if (!chosen || std::rand() % 5 == 1) chosen = o;
    }
  }
  if (!chosen) return false;
  const int8_t x = chosen->grid_x, y = chosen->grid_y;
  const int z = chosen->local_z_order();
  layer_.board().remove_object(x, y);
  int8_t made = kind::bomb;
  if (std::rand() % 10 <= 5) made = std::rand() % 2 == 1 ? kind::column_missile : kind::row_missile;
  if (GridObjSprite* special =
          layer_.board().createEtcObjSprite(x, y, made, 1, static_cast<int8_t>(made - kind::row_missile))) {
    special->aux_value = 1;  // made by the bonus: it is worth more when the bonus fires it
    layer_.add_child(special, z);
    layer_.board().set_cell(x, y, special);
  }
  playEffect("snd/29.ogg");
  play_board_effect("ani/game/spblock_creat_eff", layer_.board().cell_center(x, y));
  layer_.score_goals().move_cnt_proc();
  return true;
}

// Fires one special at rest for the end-of-stage bonus; a special the bonus
// made itself pays more than one left on the board by play.
void Specials::bonus_fire_special(int8_t x, int8_t y, int8_t k, bool made_by_bonus) {
  if (k == kind::bomb) {
    const int bubble = layer_.obstacles().remove_bubble(x, y, 1.7f);
    layer_.score_goals().score_proc(x, y, static_cast<int16_t>((made_by_bonus ? 1000 : 200) + bubble));
    layer_.board().next_blast_serial();
    bomb_3x3_touch(x, y, layer_.board().blast_serial());
  } else if (k == kind::row_missile || k == kind::column_missile) {
    const int bubble = layer_.obstacles().remove_bubble(x, y, 1.5f);
    layer_.score_goals().score_proc(x, y, static_cast<int16_t>((made_by_bonus ? 500 : 100) + bubble));
    layer_.board().next_blast_serial();
    if (k == kind::column_missile)
      layer_.specials().missile_v_touch(x, y, layer_.board().blast_serial(), 1.5f);
    else
      layer_.specials().missile_h_touch(x, y, layer_.board().blast_serial(), 1.5f);
  } else {
    const int bubble = layer_.obstacles().remove_bubble(x, y, 2.0f);
    layer_.score_goals().score_proc(x, y, static_cast<int16_t>(300 + bubble));
    layer_.specials().bomb_color_touch(x, y, k);
  }
}

bool Specials::result_missile_bomb_exec(int8_t x0, int8_t ytop) {
  bool fired = false;
  for (int8_t y = ytop; y >= ytop - 2; --y) {
    for (int8_t x = x0; x <= x0 + 2; ++x) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || !kind::is_special(o->kind) || o->move_state != motion::at_rest) continue;
      fired = true;
      bonus_fire_special(x, y, o->kind, o->aux_value == 1);
    }
  }
  return fired;
}
