// Obstacles next to a plain group blast. Each removed jewel reports its four
// neighbours as it goes; the tap applies what they collected once, after all
// of its removals, so a dice loses one face however many jewels touch it.
#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "state/sound.h"

namespace {}  // namespace

void Obstacles::around_effects(int8_t x, int8_t y, int8_t colour) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return;
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o || o->move_state == motion::held) return;
  const int8_t key = cell_key(x, y);
  if (kind::is_dice(o->kind)) {
    const bool matches = o->kind == kind::white_dice || o->kind == kind::white_dice + colour;
    if (matches && around_set_.insert(key).second) --o->obj_param;
  } else if (o->kind == kind::block2x2) {
    // Every jewel beside the block takes a ring, one touching two of its cells two.
    --o->obj_param;
    around_set_.insert(cell_key(o->grid_x, o->grid_y));
  } else if (o->kind == kind::ice || (o->overlay_kind == kind::web && o->kind == colour)) {
    around_set_.insert(key);
  }
}

void Obstacles::around_effect_chanage() {
  for (int8_t key : around_set_) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    GridObjSprite* o = layer_.board().obj_grid()[x][y];
    if (!o) continue;
    int points = 0;
    if (o->kind == kind::ice) {
      playEffect("snd/21.ogg");
      layer_.board().remove_object(x, y);
      ice_break_animation(x, y);
      ice_hit_ = 1;
      points = layer_.score_goals().goal_step(kind::ice) ? 50 : 5;
    } else if (o->kind == kind::block2x2) {
      playEffect("snd/18.ogg");
      if (o->obj_param <= 0 && o->move_state != motion::held) {
        o->move_state = motion::held;
        points = layer_.score_goals().goal_step(kind::block2x2) ? 50 : 5;
      }
      o->score_mult = 1;
      block2x2_wobble(o);
    } else if (kind::is_dice(o->kind)) {
      if (o->obj_param < 1 && o->move_state != motion::held) {
        o->move_state = motion::held;
        points = layer_.score_goals().goal_step(o->kind) ? 50 : 5;
      }
      o->set_visible(false);
      dice_animation(x, y, o->kind, 1);
    } else if (o->overlay_kind == kind::web) {
      playEffect("snd/20.ogg");
      remove_overlay_picture(o);
      o->overlay_kind = 0;
      spider_line_animation(x, y);
      points = layer_.score_goals().goal_step(kind::web) ? 50 : 5;
    }
    if (points > 0) layer_.score_goals().score_proc(x, y, static_cast<int16_t>(points));
  }
}
