// The stage goal: which removals count, the count itself, the win at the
// last one, and the flight of a counted object to the goal icon.
#include <cmath>

#include "board/game_layer.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "screens/game_popups.h"
#include "screens/hud.h"
#include "state/globals.h"

namespace {}  // namespace

bool ScoreGoals::goal_counts(int8_t kind) const {
  if (goal_left_ <= 0) return false;
  if (layer_.board().goal_type() == kind::row_missile) return kind == kind::row_missile || kind == kind::column_missile;
  if (layer_.board().goal_type() == kind::first_marble) return kind::is_marble(kind);
  return kind == layer_.board().goal_type();
}

void ScoreGoals::goal_cnt_proc() {
  if (ex_cPlaytype != play_type::stage || layer_.turn().game_state() != turn::play || goal_left_ <= 0) return;
  --goal_left_;
  layer_.hud().view_goal_cnt();
  if (goal_left_ > 0) return;
  layer_.turn().restart_timer();
  layer_.turn().enter_goal_reached();  // the stage is won; the per-frame step plays the rest
  // A booster armed while the last cascade ran goes: nothing is applied to a cleared stage.
  if (layer_.boosters().booster_armed() && !layer_.boosters().item_busy() && !layer_.boosters().syringe_menu())
    layer_.boosters().item_end_proc();
  layer_.popups().record_stage_clear();  // a quit from here on keeps the clear
  layer_.refresh_input();
}

bool ScoreGoals::goal_step(int8_t kind) {
  if (!goal_counts(kind)) return false;
  goal_cnt_proc();
  return true;
}

void ScoreGoals::jewelry_goal_animation(int8_t x, int8_t y) {
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o) return;
  layer_.reorder_child(o, zorder::effect);
  o->stop_all_actions();
  o->set_opacity(255);
  const float side = x <= 1 ? 1.0f : -1.0f;
  fly_to_goal(o, o->position() + engine::Vec2(side * 60, 0));
}

void ScoreGoals::fly_to_goal(GridObjSprite* object, engine::Vec2 from) {
  object->set_clip_shape(nullptr);  // the flight leaves the frame for the goal counter
  const float side = object->grid_x <= 1 ? 1.0f : -1.0f;
  const engine::Vec2 icon(layer_.board().visible_origin()[0] + 140,
                          layer_.board().visible_origin()[1] + layer_.board().visible_size()[1] - 250);
  const float distance = std::hypot(icon.x - from.x, icon.y - from.y);
  const float straight = distance / kCellSize * 0.03f;
  engine::BezierConfig curve;
  curve.control1 = {side * 20, -60};
  curve.control2 = {side * 40, -30};
  curve.end = {side * 60, 0};
  object->run_action(engine::Sequence::create(
      {engine::Spawn::create({engine::BezierBy::create(0.2f, curve), engine::ScaleTo::create(0.2f, 1.1f)}),
       engine::Spawn::create({engine::MoveTo::create(straight, icon), engine::ScaleTo::create(straight, 0.9f)}),
       engine::RemoveSelf::create()}));
}
