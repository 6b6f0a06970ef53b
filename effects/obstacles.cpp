// What a special blast does to an obstacle: the same hit whether a missile,
// a bomb, the marble's lightning or the two-marble blast brings it. The
// caller has found the piece and checked that it is not held.
#include "effects/obstacles.h"

#include <cmath>

#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "effects/score_goals.h"
#include "engine/skeleton.h"
#include "state/sound.h"

namespace {}  // namespace

Obstacles::Obstacles(GameLayer& layer) : layer_(layer) {}

int Obstacles::obstacle_points(int8_t goal_kind, float multiplier) {
  return static_cast<int>(std::trunc((layer_.score_goals().goal_step(goal_kind) ? 50.0f : 5.0f) * multiplier));
}

void Obstacles::obstacle_effect_animation(const char* json, const char* atlas, int8_t x, int8_t y) {
  auto* effect = engine::SkeletonAnimation::create_with_json_file(json, atlas, 1);
  if (!effect) return;
  effect->set_position(layer_.board().cell_center(x, y));
  layer_.add_child(effect, zorder::effect);
  effect->set_complete_listener([effect](int, int) { effect->remove_from_parent(); });
  if (!effect->set_animation(0, "animation", false)) effect->remove_from_parent();
}

void Obstacles::remove_overlay_picture(GridObjSprite* piece) {
  // Copied first: removing a child changes the list being walked.
  const std::vector<engine::Node*> children = piece->children();
  for (engine::Node* child : children) {
    auto* cover = dynamic_cast<GridObjSprite*>(child);
    if (cover && (cover->kind == kind::web || cover->kind == kind::spider)) cover->remove_from_parent();
  }
}

void Obstacles::recount_characters() {
  search_chrmole_obj();
  for (int k = 0; k < layer_.board().chr_count() && k < 4; ++k)
    if (layer_.board().chr_column()[k] == -1) layer_.board().set_chr_state(k, 1);
}

int Obstacles::obstacle_blast_hit(int8_t x, int8_t y, float multiplier) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return 0;
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o || o->move_state == motion::held) return 0;

  // An overlay takes the hit for the piece under it, which stays.
  if (o->overlay_kind == kind::spider) {
    playEffect("snd/19.ogg");
    remove_overlay_picture(o);
    o->overlay_kind = kind::web;
    spider_animation(x, y);
    return 0;
  }
  if (o->overlay_kind == kind::web) {
    playEffect("snd/20.ogg");
    remove_overlay_picture(o);
    o->overlay_kind = 0;
    spider_line_animation(x, y);
    return obstacle_points(kind::web, multiplier);
  }

  const int8_t k = o->kind;
  if (k == kind::can) {
    // Changed in place: a can hit while it falls keeps falling.
    playEffect("snd/16.ogg");
    o->kind = kind::can_cracked;
    o->set_sprite_frame(g_szEtcOjb[character_sprite_index(kind::can_cracked)]);
    obstacle_effect_animation("ani/game/can_1.json", "ani/game/can_1.atlas", x, y);
    recount_characters();
    return 0;
  }
  if (k == kind::can_cracked) {
    playEffect("snd/15.ogg");
    layer_.board().remove_object(x, y);
    obstacle_effect_animation("ani/game/can_2.json", "ani/game/can_2.atlas", x, y);
    recount_characters();
    return obstacle_points(kind::can_cracked, multiplier);
  }
  if (kind::is_dice(k)) {
    --o->obj_param;
    o->set_visible(false);
    dice_animation(x, y, k, multiplier);
    if (o->obj_param > 0) return 0;
    o->move_state = motion::held;  // rolls out and leaves
    return obstacle_points(k, multiplier);
  }
  if (k == kind::block2x2) {
    playEffect("snd/18.ogg");
    --o->obj_param;
    o->score_mult = multiplier;
    int points = 0;
    if (o->obj_param <= 0) {
      o->move_state = motion::held;
      points = obstacle_points(kind::block2x2, multiplier);
    }
    block2x2_wobble(o);
    return points;
  }
  if (k == kind::ice) {
    playEffect("snd/21.ogg");
    layer_.board().remove_object(x, y);
    ice_break_animation(x, y);
    ice_hit_ = 1;
    return obstacle_points(kind::ice, multiplier);
  }
  return 0;  // characters are never hit
}
