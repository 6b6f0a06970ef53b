// What a blast does to one cell. Every blast carries the serial of its chain
// and a cell takes each chain once: its hit stamp keeps the last serial that
// reached it. A jewel is removed, an obstacle takes its hit, a special fires
// in turn with the same serial (a missile of the sweep's own direction is
// only removed), and everything scores by the blast's multiplier.
#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/director.h"
#include "engine/skeleton.h"

namespace {

int16_t points16(int points) { return static_cast<int16_t>(points > INT16_MAX ? INT16_MAX : points); }

}  // namespace

bool Specials::blast_cell(int8_t x, int8_t y, int8_t blast_kind, int32_t serial, float multiplier) {
  int effect = 0;
  bool hit = false;
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (o && o->move_state != motion::held && layer_.board().hit_stamp()[x][y] < serial) {
    layer_.board().stamp_hit(x, y, serial);
    effect = effect_missile_bomb(x, y, blast_kind, serial, multiplier);
    hit = true;
  }
  // A held piece keeps its place, but the bubble over it goes.
  const int bubble = layer_.obstacles().remove_bubble(x, y, multiplier);
  if (effect + bubble >= 1) layer_.score_goals().score_proc(x, y, points16(effect + bubble));
  return hit;
}

int Specials::effect_missile_bomb(int8_t x, int8_t y, int8_t blast_kind, int32_t serial, float multiplier) {
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o) return 0;
  const int8_t k = o->kind;
  const float m = multiplier;
  if (o->overlay_kind != 0 || (!kind::is_jewel(k) && !kind::is_special(k)))
    return layer_.obstacles().obstacle_blast_hit(x, y, m);
  if (kind::is_jewel(k)) {
    layer_.board().jewelry_animation(x, y, k);
    if (layer_.score_goals().goal_step(k)) {
      layer_.score_goals().jewelry_goal_animation(x, y);
      layer_.board().set_cell(x, y, nullptr);
      return static_cast<int>(50 * m);
    }
    layer_.board().remove_object(x, y);
    return static_cast<int>(5 * m);
  }
  // A special: worth its base times the multiplier, with the goal's 50 on top when it counts.
  const bool counts = layer_.score_goals().goal_step(k);
  float base = 300;
  if (k == kind::row_missile || k == kind::column_missile) {
    base = 100;
    if (blast_kind == k)
      layer_.board().remove_object(x, y);  // a sweep takes a missile of its own direction along without firing it
    else
      layer_.specials().trigger_missile(x, y, k, serial, 1.5f);
  } else if (k == kind::bomb) {
    base = 200;
    bomb_3x3_touch(x, y, serial);
  } else {
    layer_.specials().bomb_color_touch(x, y, k);
  }
  return counts ? static_cast<int>(base * m + static_cast<int>(50 * m)) : static_cast<int>(base * m);
}

void Specials::play_board_effect(const std::string& name, engine::Vec2 at) {
  if (!engine::Director::instance().shows_decoration()) return;
  auto* effect = engine::SkeletonAnimation::create_with_json_file(name + ".json", name + ".atlas", 1);
  if (!effect) return;
  effect->set_position(at);
  layer_.add_child(effect, zorder::effect);
  effect->set_complete_listener([effect](int, int) { effect->remove_from_parent(); });
  if (!effect->set_animation(0, "animation", false)) effect->remove_from_parent();
}

void Specials::play_flagged_effect(const std::string& name, engine::Vec2 at, int z, int8_t& done_flag) {
  auto* effect = engine::SkeletonAnimation::create_with_json_file(name + ".json", name + ".atlas", 1);
  if (!effect) {
    done_flag = 1;
    return;
  }
  effect->set_position(at);
  layer_.add_child(effect, z);
  effect->set_complete_listener([effect, &done_flag](int, int) {
    effect->remove_from_parent();
    done_flag = 1;
  });
  if (!effect->set_animation(0, "animation", false)) {
    effect->remove_from_parent();
    done_flag = 1;
  }
}
