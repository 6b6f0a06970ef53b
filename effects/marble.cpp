// The colour marble: a light spins on the marble while bolts of lightning run
// to every jewel and dice of its colour; each target is struck when its own
// light ends, and the marble goes when the origin light does. In a marble
// combination the lightning turns the struck jewels into specials instead.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/game_layer.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/sprite_frame_cache.h"
#include "state/sound.h"

namespace {

// Matches the four 0.1 s pulses in light_spin, so the turn and the pulse end together; change one
// and the other must follow.
constexpr float kLightTurn = 0.4f;
// With all four bolt pictures found, make_lightning_frames plays eight frames of 0.05 s, 0.4 s in
// all, just as long as a light turns.
constexpr float kLightningDelay = 0.05f;
constexpr float kBoltHeights[4] = {51, 47, 34, 37};  // of the four bolt pictures; all 76 px wide

// A light turning once while it pulses twice; `done` follows.
engine::Action* light_spin(engine::FiniteTimeAction* done, bool pause_before) {
  auto* pulse = engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f),
                                          engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)});
  auto* spin = engine::Spawn::create({engine::RotateBy::create(kLightTurn, 360), pulse});
  // The extra 0.05 s makes the origin light end after its targets, at 0.45 s against 0.4 s. In a
  // combination end_origin_light reads combo_last_cell_, which the strikes must have set by then.
  if (pause_before) return engine::Sequence::create({spin, engine::DelayTime::create(0.05f), done});
  return engine::Sequence::create({spin, done});
}

// The light carries the cell, aux and multiplier that its done callback reads back. Only a light
// that was made is counted in `shining`, and that callback takes it off again; on null the caller
// does the light's ending itself.
GridObjSprite* make_light(GameLayer& l, int& shining, int8_t x, int8_t y, int32_t aux, float multiplier) {
  GridObjSprite* light = GridObjSprite::create("light_0.webp");
  if (!light) return nullptr;
  light->grid_x = x;
  light->grid_y = y;
  light->aux_value = aux;
  light->score_mult = multiplier;
  light->set_position(l.board().cell_center(x, y));
  l.add_child(light, zorder::effect_front);
  ++shining;
  return light;
}

}  // namespace

engine::Animation* Specials::make_lightning_frames(const char* pattern) {
  std::vector<engine::SpriteFrame*> frames;
  auto& cache = engine::SpriteFrameCache::instance();
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 4; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, pattern, i);
      engine::SpriteFrame* named = cache.get_sprite_frame_by_name(name);
      // A missing picture only shortens the animation.
      if (!named) continue;
      const engine::Rect r = named->rect();
      frames.push_back(engine::SpriteFrame::create_region(named, {r.x, r.y, 76, kBoltHeights[i - 1]}));
    }
  }
  return engine::Animation::create(frames, kLightningDelay);
}

void Specials::bomb_color_touch(int8_t x, int8_t y, int8_t marble_kind) {
  playEffect("snd/23.ogg");
  engine::Animation* frames = make_lightning_frames();
  if (GridObjSprite* marble = layer_.board().obj_grid()[x][y]) {
    layer_.board().hold_piece(marble);
    marble->set_visible(false);
  }
  make_origin_light(x, y, 0, 2.0f);
  // A marble of kind 45, for example, strikes jewels of kind 2 and dice of kind 23.
  const auto colour = static_cast<int8_t>(marble_kind - 43);
  for (int8_t cx = 0; cx < kCols; ++cx) {
    // The bounds are the column's first and last rows, both included; a column whose first row is
    // below 1 is skipped whole.
    for (int8_t cy = layer_.board().column_rows()[cx][0]; cy <= layer_.board().column_rows()[cx][1] && cy >= 1; ++cy) {
      GridObjSprite* o = layer_.board().obj_grid()[cx][cy];
      if (!o || o->move_state == motion::held) continue;
      // Jewels of the colour, under a spider or web too, and the dice of the colour; never the white dice.
      if (o->kind == colour || o->kind == colour + 21) color_lighting_proc(frames, x, y, cx, cy, 0, 2.0f);
    }
  }
}

void Specials::make_origin_light(int8_t x, int8_t y, int32_t aux, float multiplier) {
  GridObjSprite* light = make_light(layer_, lights_shining_, x, y, aux, multiplier);
  if (!light) {
    end_origin_light(x, y, aux, multiplier);
    return;
  }
  light->run_action(
      light_spin(engine::CallFuncN::create([this](engine::Node* n) { cb_colorbomb_org_light_done(n); }), true));
}

// Holds and hides the target at once, but strikes it only when its light ends. The bolt is
// decoration: without its picture the strike still happens.
void Specials::color_lighting_proc(engine::Animation* frames, int8_t ox, int8_t oy, int8_t tx, int8_t ty,
                                   int8_t made_kind, float multiplier) {
  GridObjSprite* target = layer_.board().obj_grid()[tx][ty];
  if (!target) return;
  layer_.board().hold_piece(target);
  target->set_visible(false);
  if (engine::Sprite* bolt =
          make_color_lighting_line(layer_.board().cell_center(ox, oy), layer_.board().cell_center(tx, ty))) {
    bolt->run_action(engine::Sequence::create({engine::Animate::create(frames), engine::RemoveSelf::create()}));
  }
  GridObjSprite* light = make_light(layer_, lights_shining_, tx, ty, made_kind, multiplier);
  if (!light) {
    strike_target(tx, ty, made_kind, multiplier);
    return;
  }
  // The pair lets the done callback check that the cell still holds the very piece the light was
  // lit for.
  lightning_list_.push_back({light, target});
  light->run_action(
      light_spin(engine::CallFuncN::create([this](engine::Node* n) { cb_colorbomb_target_light_done(n); }), false));
}

engine::Sprite* Specials::make_color_lighting_line(engine::Vec2 from, engine::Vec2 to) {
  return make_lighting_bolt("light_3.webp", from, to);
}

engine::Sprite* Specials::make_lighting_bolt(const char* frame_name, engine::Vec2 from, engine::Vec2 to) {
  engine::Sprite* bolt = engine::Sprite::create_with_sprite_frame_name(frame_name);
  if (!bolt) return nullptr;
  const float dx = to.x - from.x, dy = to.y - from.y;
  bolt->set_position((from.x + to.x) / 2, (from.y + to.y) / 2);
  // The picture is stretched along its length by the distance in cells: centres three cells apart
  // give a scale of 3.
  bolt->set_scale_x(std::sqrt(dx * dx + dy * dy) / kCellSize);
  // The sign is turned because atan2 counts anticlockwise and the sprite's rotation clockwise: a
  // target straight above gives atan2 90 degrees and a rotation of -90.
  bolt->set_rotation(static_cast<float>(-std::atan2(dy, dx) * 180 / 3.1415));
  layer_.add_child(bolt, zorder::effect_trail);
  return bolt;
}

void Specials::cb_colorbomb_target_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  // Copied out before remove_from_parent, after which the light may no longer exist.
  const int8_t x = light->grid_x, y = light->grid_y;
  const auto made = static_cast<int8_t>(light->aux_value);
  const float multiplier = light->score_mult;
  // Keeps the piece alive once its record is erased, so the comparison with the cell below is
  // against a live object.
  engine::RefPtr<GridObjSprite> target;
  for (auto it = lightning_list_.begin(); it != lightning_list_.end(); ++it) {
    if (it->light.get() != light) continue;
    target = it->target;
    lightning_list_.erase(it);
    break;
  }
  light->remove_from_parent();
  --lights_shining_;
  // If the piece has left the cell or another has taken its place, the light ends without a
  // strike.
  if (target && layer_.board().obj_grid()[x][y] == target.get()) strike_target(x, y, made, multiplier);
}

void Specials::strike_target(int8_t x, int8_t y, int8_t made_kind, float multiplier) {
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o) return;
  const int bubble = layer_.obstacles().remove_bubble(x, y, multiplier);
  // Undoes the hold from color_lighting_proc. obstacle_blast_hit ignores held pieces, so without
  // this a covered jewel or a dice would take no hit, and a jewel that outlives its web would stay
  // hidden.
  o->set_visible(true);
  o->move_state = motion::at_rest;
  int points = bubble;
  if (o->overlay_kind != 0 || !kind::is_jewel(o->kind)) {
    points += layer_.obstacles().obstacle_blast_hit(x, y, multiplier);  // spider, web or dice
  } else {
    // Colour and z-order are read before remove_object, since the piece may be gone afterwards.
    const int8_t colour = o->kind;
    const int z = o->local_z_order();
    layer_.board().remove_object(x, y);
    if (made_kind == kind::row_missile || made_kind == kind::bomb) {
      int8_t made = kind::bomb;
      // A row missile request stands for either direction, chosen at random for each jewel;
      // fire_made_special accepts both.
      if (made_kind == kind::row_missile) made = std::rand() % 2 == 1 ? kind::row_missile : kind::column_missile;
      if (GridObjSprite* special =
              layer_.board().createEtcObjSprite(x, y, made, 1, static_cast<int8_t>(made - kind::row_missile))) {
        layer_.add_child(special, z);
        layer_.board().set_cell(x, y, special);
        // Any value but -1 tells color_combo_proc that there are specials to fire.
        combo_last_cell_ = cell_key(x, y);
      }
    }
    // Bubble points are added here again because this replaces the earlier sum. At multiplier 2 a
    // jewel gives 10, or 100 when it counts for the goal, plus the bubble.
    points = static_cast<int>((layer_.score_goals().goal_step(colour) ? 50 : 5) * multiplier + bubble);
  }
  if (points > 0) layer_.score_goals().score_proc(x, y, static_cast<int16_t>(points));
}

void Specials::cb_colorbomb_org_light_done(engine::Node* node) {
  auto* light = static_cast<GridObjSprite*>(node);
  const int8_t x = light->grid_x, y = light->grid_y;
  const int32_t aux = light->aux_value;
  const float multiplier = light->score_mult;
  light->remove_from_parent();
  --lights_shining_;
  end_origin_light(x, y, aux, multiplier);
}

void Specials::end_origin_light(int8_t x, int8_t y, int32_t aux, float multiplier) {
  // Only the held marble goes: in a combination its cell was emptied at the merge.
  if (GridObjSprite* o = layer_.board().obj_grid()[x][y];
      o && kind::is_marble(o->kind) && o->move_state == motion::held)
    layer_.board().remove_object(x, y);
  layer_.obstacles().remove_bubble(x, y, multiplier);
  // Zero marks a plain marble, which refills the board now; color_missile_bomb_proc passes
  // first_marble, and the zones fire before the board is settled.
  if (aux == 0) {
    layer_.board().settle_board(true);
    layer_.board().schedule_fillup(0.05f);
    return;
  }
  // Starting at -0.02 makes the first zone wait 0.12 s instead of 0.1 s. With no special made,
  // color_combo_proc ends the phase on its first call.
  combo_timer_ = combo_last_cell_ == -1 ? 0.0f : -0.02f;
  // Takes over from the pending flag set in color_missile_bomb_proc. While it is set,
  // missile_h_proc and missile_v_proc do not regroup the board after a hit.
  colour_combo_active_ = 1;
  colour_combo_pending_ = 0;
}
