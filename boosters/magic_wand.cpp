// The magic wand: lightning from the tapped jewel to every jewel and dice of
// its colour. Each target is struck when its light ends; the tapped jewel
// itself goes last, when the light on it ends, and the board then settles.
#include "board/game_layer.h"
#include "engine/skeleton.h"
#include "screens/hud.h"
#include "state/sound.h"

namespace {

constexpr int8_t kMagicWand = 4;

// A light on a cell, turning once while it pulses twice, then `done` (after a short pause on the origin).
GridObjSprite* wand_light(GameLayer& l, int8_t x, int8_t y, bool origin, engine::FiniteTimeAction* done) {
  GridObjSprite* light = GridObjSprite::create("magiclight_0.webp");
  if (!light) return nullptr;
  light->grid_x = x;
  light->grid_y = y;
  light->set_position(l.cell_center(x, y));
  l.add_child(light, zorder::effect_front);
  ++l.lights_shining;
  auto* pulse = engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f),
                                          engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)});
  auto* spin = engine::Spawn::create({engine::RotateBy::create(0.4f, 360), pulse});
  light->run_action(origin ? engine::Sequence::create({spin, engine::DelayTime::create(0.05f), done})
                           : engine::Sequence::create({spin, done}));
  return light;
}

// The tapped jewel goes last; then the board settles and booster mode ends.
void end_at_origin(GameLayer& l, int8_t x, int8_t y) {
  int points = 0;
  if (GridObjSprite* tapped = l.obj_grid[x][y]) {
    const int8_t colour = tapped->kind;
    l.remove_object(x, y);
    const int bubble = l.remove_bubble(x, y, 1.0f);
    points = (l.goal_step(colour) ? 50 : 5) + bubble;
  }
  if (points > 0) l.score_proc(x, y, static_cast<int16_t>(points));
  l.settle_board(true);
  l.item_acting = 0;
  l.hud().view_item_cnt(kMagicWand);
  l.item_end_proc();
  l.refresh_input();
  l.schedule_fillup(0.05f);
}

}  // namespace

void GameLayer::make_magicwind(int8_t x, int8_t y, int8_t colour) {
  stopEffect();
  playEffect("snd/6.ogg");
  item_acting = 1;
  engine::Animation* frames = make_lightning_frames("magiclight_%d.webp");
  if (GridObjSprite* tapped = obj_grid[x][y]) {
    hold_piece(tapped);
    tapped->set_visible(false);
  }
  for (int8_t cx = 0; cx < kCols; ++cx) {
    for (int8_t cy = column_rows[cx][0]; cy <= column_rows[cx][1] && cy >= 1; ++cy) {
      GridObjSprite* o = obj_grid[cx][cy];
      if (!o || o->move_state == motion::held) continue;
      if (o->kind == colour || o->kind == colour + kind::white_dice) magicwind_lighting_proc(frames, x, y, cx, cy);
    }
  }
  if (auto* wand =
          engine::SkeletonAnimation::create_with_json_file("ani/game/magicwand.json", "ani/game/magicwand.atlas", 1)) {
    wand->set_position(cell_center(x, y));
    add_child(wand, zorder::popup);
    wand->set_complete_listener([wand](int, int) { wand->remove_from_parent(); });
    if (!wand->set_animation(0, "animation", false)) wand->remove_from_parent();
  }
  auto* done = engine::CallFuncN::create([this](engine::Node* n) { cb_magicwind_org_light_done(n); });
  if (!wand_light(*this, x, y, true, done)) end_at_origin(*this, x, y);
}

void GameLayer::magicwind_lighting_proc(engine::Animation* frames, int8_t ox, int8_t oy, int8_t tx, int8_t ty) {
  GridObjSprite* target = obj_grid[tx][ty];
  if (!target) return;
  hold_piece(target);
  target->set_visible(false);
  if (engine::Sprite* bolt = make_magicwind_lighting_line(cell_center(ox, oy), cell_center(tx, ty)))
    bolt->run_action(engine::Sequence::create({engine::Animate::create(frames), engine::RemoveSelf::create()}));
  auto* done = engine::CallFuncN::create([this](engine::Node* n) { cb_magicwind_target_light_done(n); });
  if (!wand_light(*this, tx, ty, false, done)) strike_target(tx, ty, 0, 1.0f);
}

engine::Sprite* GameLayer::make_magicwind_lighting_line(engine::Vec2 from, engine::Vec2 to) {
  return make_lighting_bolt("magiclight_3.webp", from, to);
}

void GameLayer::cb_magicwind_target_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  const int8_t x = light->grid_x, y = light->grid_y;
  light->remove_from_parent();
  --lights_shining;
  strike_target(x, y, 0, 1.0f);
}

void GameLayer::cb_magicwind_org_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  const int8_t x = light->grid_x, y = light->grid_y;
  light->remove_from_parent();
  --lights_shining;
  end_at_origin(*this, x, y);
}
