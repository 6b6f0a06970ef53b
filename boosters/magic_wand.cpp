// The magic wand: lightning from the tapped jewel to every jewel and dice of
// its colour. Each target is struck when its light ends; the tapped jewel
// itself goes last, when the light on it ends, and the board then settles.
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/skeleton.h"
#include "hud/hud.h"
#include "state/sound.h"

namespace {

constexpr int8_t kMagicWand = 4;

// A light on a cell, turning once while it pulses twice, then `done` (after a short pause on the origin).
GridObjSprite* wand_light(GameLayer& l, int8_t x, int8_t y, bool origin, engine::FiniteTimeAction* done) {
  // On null no light was counted and `done` will never run, so the caller must do at once what the
  // callback would have done.
  GridObjSprite* light = GridObjSprite::create("magiclight_0.webp");
  if (!light) return nullptr;
  // The callbacks receive only the node, so the light itself carries the cell it stands for.
  light->grid_x = x;
  light->grid_y = y;
  light->set_position(l.board().cell_center(x, y));
  l.add_child(light, zorder::effect_front);
  // Counted only once the light exists; each of the two light callbacks answers it with one
  // light_ended, and the two must stay in balance.
  l.specials().light_started();
  // Four steps of 0.1 s fill the same 0.4 s as the spin, so a target's callback comes at 0.4 s and
  // the origin's at 0.45 s, after the targets lit in the same call.
  auto* pulse = engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f),
                                          engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)});
  auto* spin = engine::Spawn::create({engine::RotateBy::create(0.4f, 360), pulse});
  light->run_action(origin ? engine::Sequence::create({spin, engine::DelayTime::create(0.05f), done})
                           : engine::Sequence::create({spin, done}));
  return light;
}

}  // namespace

// The tapped jewel goes last; then the board settles and booster mode ends.
void Boosters::end_at_origin(int8_t x, int8_t y) {
  // Stays 0 when the cell is already empty, and then nothing is scored. A jewel that counts
  // towards a goal under a bubble worth b gives 50 + b, any other 5 + b.
  int points = 0;
  if (GridObjSprite* tapped = layer_.board().obj_grid()[x][y]) {
    // The colour is read before remove_object, because the piece is not to be used after that
    // call.
    const int8_t colour = tapped->kind;
    layer_.board().remove_object(x, y);
    const int bubble = layer_.obstacles().remove_bubble(x, y, 1.0f);
    points = (layer_.score_goals().goal_step(colour) ? 50 : 5) + bubble;
  }
  if (points > 0) layer_.score_goals().score_proc(x, y, static_cast<int16_t>(points));
  layer_.board().settle_board(true);
  // Lowers the flag make_magicwind raised. Both the origin light's callback and the fallback
  // without a light come through here, so the booster ends either way.
  item_acting_ = 0;
  layer_.hud().view_item_cnt(kMagicWand);
  item_end_proc();
  layer_.refresh_input();
  layer_.board().schedule_fillup(0.05f);
}

// Holds and hides the tapped jewel, sends a bolt and a light to each match, then lights the
// origin. The strikes and the ending happen later, in the light callbacks, unless a light could
// not be made.
void Boosters::make_magicwind(int8_t x, int8_t y, int8_t colour) {
  stopEffect();
  playEffect("snd/6.ogg");
  item_acting_ = 1;
  engine::Animation* frames = Specials::make_lightning_frames("magiclight_%d.webp");
  if (GridObjSprite* tapped = layer_.board().obj_grid()[x][y]) {
    layer_.board().hold_piece(tapped);
    tapped->set_visible(false);
  }
  for (int8_t cx = 0; cx < kCols; ++cx) {
    // Both row bounds are inclusive. A column whose first row is 0 fails cy >= 1 on the first test
    // and is passed over whole.
    for (int8_t cy = layer_.board().column_rows()[cx][0]; cy <= layer_.board().column_rows()[cx][1] && cy >= 1; ++cy) {
      GridObjSprite* o = layer_.board().obj_grid()[cx][cy];
      // A held piece is left alone, so one that is already spoken for is not lit a second time.
      if (!o || o->move_state == motion::held) continue;
      // For colour 2 this takes kind 2 and kind 2 + white_dice, the dice of the same colour.
      if (o->kind == colour || o->kind == colour + kind::white_dice) magicwind_lighting_proc(frames, x, y, cx, cy);
    }
  }
  if (auto* wand =
          engine::SkeletonAnimation::create_with_json_file("ani/game/magicwand.json", "ani/game/magicwand.atlas", 1)) {
    wand->set_position(layer_.board().cell_center(x, y));
    layer_.add_child(wand, zorder::popup);
    wand->set_complete_listener([wand](int, int) { wand->remove_from_parent(); });
    // If the animation does not start, its complete listener has nothing to wait for, so the node
    // is removed here instead.
    if (!wand->set_animation(0, "animation", false)) wand->remove_from_parent();
  }
  auto* done = engine::CallFuncN::create([this](engine::Node* n) { cb_magicwind_org_light_done(n); });
  if (!wand_light(layer_, x, y, true, done)) end_at_origin(x, y);
}

// The piece is held and hidden from now until its strike, while the light plays in its place.
void Boosters::magicwind_lighting_proc(engine::Animation* frames, int8_t ox, int8_t oy, int8_t tx, int8_t ty) {
  GridObjSprite* target = layer_.board().obj_grid()[tx][ty];
  if (!target) return;
  layer_.board().hold_piece(target);
  target->set_visible(false);
  // The bolt is only a picture: without it the light still runs and the strike still comes. All
  // bolts of one wand share the same frames.
  if (engine::Sprite* bolt =
          make_magicwind_lighting_line(layer_.board().cell_center(ox, oy), layer_.board().cell_center(tx, ty)))
    bolt->run_action(engine::Sequence::create({engine::Animate::create(frames), engine::RemoveSelf::create()}));
  auto* done = engine::CallFuncN::create([this](engine::Node* n) { cb_magicwind_target_light_done(n); });
  // With no light there is no callback, so the target is struck right away with the same
  // arguments.
  if (!wand_light(layer_, tx, ty, false, done)) layer_.specials().strike_target(tx, ty, 0, 1.0f);
}

engine::Sprite* Boosters::make_magicwind_lighting_line(engine::Vec2 from, engine::Vec2 to) {
  return layer_.specials().make_lighting_bolt("magiclight_3.webp", from, to);
}

// The cell is copied out before remove_from_parent, since the light may not outlive that call.
void Boosters::cb_magicwind_target_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  const int8_t x = light->grid_x, y = light->grid_y;
  light->remove_from_parent();
  layer_.specials().light_ended();
  layer_.specials().strike_target(x, y, 0, 1.0f);
}

// Follows the same order as the target callback: copy the cell, drop the light, count it as ended,
// and only then finish the booster.
void Boosters::cb_magicwind_org_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  const int8_t x = light->grid_x, y = light->grid_y;
  light->remove_from_parent();
  layer_.specials().light_ended();
  end_at_origin(x, y);
}
