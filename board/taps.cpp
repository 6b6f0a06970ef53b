// The player's finger on the board: the selection at touch begin and the
// resolution of the tap at touch end.
#include <algorithm>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/sprite_names.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr uint8_t kDimmedOpacity = 122;
constexpr float kDimSeconds = 0.1f;

// Rows and columns of the combination bonus: missile, bomb, marble.
int special_class(int8_t k) {
  // Both missile directions share class 0, as does any kind that is neither bomb nor marble,
  // including 0 for no partner.
  if (k == kind::bomb) return 1;
  return kind::is_marble(k) ? 2 : 0;
}
// Symmetric, so it doesn't matter which of the two specials was tapped: bomb with marble is worth
// 800 either way.
constexpr int kCombinationBonus[3][3] = {{400, 500, 700}, {500, 600, 800}, {700, 800, 900}};

// What a special's removal is worth to the bubble on its cell.
float bubble_multiplier(int8_t k) {
  if (k == kind::row_missile || k == kind::column_missile) return 1.5f;
  if (k == kind::bomb) return 1.7f;
  if (kind::is_marble(k)) return 2.0f;
  return 1.0f;
}

// Actions are stopped first, because a fade or wobble still running would overwrite the values set
// here.
void show_at_rest(GridObjSprite* o) {
  o->stop_all_actions();
  o->set_rotation(0);
  o->set_opacity(255);
}

}  // namespace

// Only webs and spiders set overlay_kind, so an object under a bubble can still be tapped.
bool Board::is_tappable(const GridObjSprite* object) {
  return object && object->overlay_kind == 0 && object->move_state == motion::at_rest &&
         (kind::is_jewel(object->kind) || kind::is_special(object->kind));
}

// Decides whether the touch is accepted and records its cell and group for on_touch_ended(). The
// cell and group are cleared before any early return, so a refused touch leaves nothing from the
// previous one.
bool Board::on_touch_began(engine::Touch* touch) {
  touch_x_ = touch_y_ = -1;
  selected_group_.clear();
  if (layer_.tutorial().tutorial_running() && layer_.tutorial().tutorial_touch_begin_proc()) return true;
  if (layer_.turn().game_state() != turn::play || ex_cPopup != popup_id::none) return false;
  if (special_key_ == kNoKey && group_list_.empty()) return false;
  if (layer_.score_goals().moves_left() < 1) return false;

  int8_t x = -1, y = -1;
  GridObjSprite* o = cell_at(touch->location(), x, y) ? obj_grid_[x][y] : nullptr;
  if (!o || o->move_state != motion::at_rest) {
    // Off the board or on nothing to play: only an armed booster takes it, and the touch end then ends it.
    return layer_.boosters().booster_armed() && layer_.auto_player().auto_on() != 1;
  }
  // Recorded before the booster test, because touch_end_resolve() hands this cell to the booster
  // even if the object on it is not tappable.
  touch_x_ = x;
  touch_y_ = y;
  if (layer_.boosters().booster_armed())
    return layer_.auto_player().auto_on() != 1;  // the booster acts on this cell at touch end
  if (!is_tappable(o)) {
    touch_x_ = touch_y_ = -1;
    return false;
  }

  // Each group is copied into selected_group_ and checked for emptied cells before the tapped cell
  // is looked up, so a stale group rebuilds the list even if the tap lies elsewhere. On a match
  // the copy stays as the selection.
  for (const CellGroup& group : group_list_) {
    selected_group_ = group;
    for (int8_t key : selected_group_) {
      if (obj_grid_[key_x(key)][key_y(key)]) continue;
      // The board changed under the groups: they are rebuilt and this touch is refused.
      regroup_board();
      return false;
    }
    if (!selected_group_.count(cell_key(x, y))) continue;
    if (layer_.auto_player().auto_on() == 1) return false;
    if (layer_.tutorial().tutorial_running() && !layer_.tutorial().tutorial_group_allowed(o)) return false;
    // Only jewels dim; a tapped special looks unchanged until the finger lifts.
    if (kind::is_jewel(o->kind)) touch_begin_fadeout();
    return true;
  }

  if (layer_.auto_player().auto_on() == 1) return false;
  if (layer_.tutorial().tutorial_running() && !layer_.tutorial().tutorial_tap_allowed(o)) return false;
  // The loop leaves the last group it looked at in selected_group_. Without this clear, a tap on a
  // lone piece would resolve as a tap on that group.
  selected_group_.clear();
  if (kind::is_jewel(o->kind)) touch_begin_fadeout();
  return true;
}

// Dims the whole group, or the single touched object when there is no group. touch_cancel_proc()
// undoes it if the tap is dropped.
void Board::touch_begin_fadeout() {
  if (selected_group_.empty()) {
    if (!on_board(touch_x_, touch_y_)) return;
    GridObjSprite* o = obj_grid_[touch_x_][touch_y_];
    if (!o) return;
    show_at_rest(o);
    o->run_action(engine::FadeTo::create(kDimSeconds, kDimmedOpacity));
    return;
  }
  for (int8_t key : selected_group_)
    if (GridObjSprite* o = obj_grid_[key_x(key)][key_y(key)])
      o->run_action(engine::FadeTo::create(kDimSeconds, kDimmedOpacity));
}

void Board::on_touch_ended(engine::Touch* touch) {
  if (layer_.tutorial().tutorial_running() && layer_.tutorial().tutorial_touch_end_proc()) return;
  int8_t cx = -1, cy = -1;
  if (!cell_at(touch->location(), cx, cy)) {
    touch_cancel_proc();
    return;
  }
  // The finger may lift on any cell of the selected group, not just where it came down. The tap
  // still resolves at touch_x_, touch_y_, so a special forms at the starting cell.
  const bool stands =
      (cx == touch_x_ && cy == touch_y_) || (!selected_group_.empty() && selected_group_.count(cell_key(cx, cy)));
  if (!stands) {
    touch_cancel_proc();
    return;
  }
  if (layer_.tutorial().tutorial_running()) layer_.tutorial().tutorial_tap_stands_proc();
  touch_end_resolve();
}

// Carries out an accepted tap. An armed booster takes it over entirely; otherwise a lone special
// fires, a lone jewel wobbles, and a group is blasted or merged.
void Board::touch_end_resolve() {
  if (layer_.boosters().booster_armed()) {
    layer_.boosters().item_apply_proc(touch_x_, touch_y_);
    return;
  }

  // Checked again because the board can change between touch begin and touch end; the object may
  // be gone or already falling.
  GridObjSprite* o = on_board(touch_x_, touch_y_) ? obj_grid_[touch_x_][touch_y_] : nullptr;
  if (!o || o->move_state != motion::at_rest) return;
  // Has to come before the blasts, since the branches below ask ice_hit() after their effects to
  // decide whether the ice grows.
  if (ice_count_ > 0) layer_.obstacles().ice_sim_init();
  if (chr_kinds_[0][0] >= 1 && chr_count_ > 0)
    for (int k = 0; k < 4; ++k)
      if (chr_state_[k] == 1) chr_state_[k] = 2;  // a character that left may drop in again
  layer_.hint_shuffle().hint_stop();

  // A lone jewel costs nothing: turns_ stays as it is and no move is taken.
  if (selected_group_.empty()) {
    if (kind::is_special(o->kind)) {
      ++turns_;
      fire_single_special(o);
    } else if (kind::is_jewel(o->kind)) {
      wobble(o);
      playEffect("snd/8.ogg");
    }
    return;
  }
  ++turns_;
  // A plain jewel blasts its group. A jewel with a sub_kind, or a tapped special, pulls the group
  // together into one piece instead.
  if (kind::is_jewel(o->kind) && o->sub_kind == 0)
    plain_blast();
  else
    make_special_from_group(o);
}

// The tap has dimmed the jewel and an earlier wobble may still be running, so it is first put back
// upright and opaque. The angles are absolute, and the swing ends at 0 after 0.2 seconds.
void Board::wobble(GridObjSprite* object) {
  show_at_rest(object);
  object->run_action(engine::Sequence::create(
      {engine::RotateTo::create(0.05f, 30), engine::RotateTo::create(0.1f, -30), engine::RotateTo::create(0.05f, 0)}));
}

// Position and kind are copied first because the effects may remove the object, while scoring
// still needs them. Only missiles finish through tap_common_ending(), which settles the board;
// bombs and marbles start their own refill, so their branches do the scoring, move and ice steps
// without it.
void Board::fire_single_special(GridObjSprite* object) {
  const int8_t x = touch_x_, y = touch_y_, k = object->kind;
  stopEffect();
  const int bubble = layer_.obstacles().remove_bubble(x, y, bubble_multiplier(k));
  if (k == kind::bomb) {
    ++blast_serial_;
    layer_.specials().bomb_3x3_touch(x, y, blast_serial_);  // the bomb starts the refill itself
    if (ice_count_ > 0) layer_.obstacles().pre_3x3bomb_effect(x, y, 0);
    if (ice_count_ > 0 && !layer_.obstacles().ice_hit())
      layer_.obstacles().make_ice_block();  // a move that breaks no ice lets it grow
    regroup_board(true);
    // 200 for a bomb, 250 if it counts towards the goal, plus whatever the bubble on its cell
    // gave.
    layer_.score_goals().score_proc(x, y,
                                    static_cast<int16_t>(bubble + (layer_.score_goals().goal_step(k) ? 250 : 200)));
    layer_.score_goals().move_cnt_proc();
  } else if (k == kind::row_missile || k == kind::column_missile) {
    ++blast_serial_;
    if (k == kind::column_missile) {
      layer_.specials().missile_v_touch(x, y, blast_serial_, 1.5f);
      if (ice_count_ > 0) layer_.obstacles().pre_missile_direct_v(x, y, 0);
    } else {
      layer_.specials().missile_h_touch(x, y, blast_serial_, 1.5f);
      if (ice_count_ > 0) layer_.obstacles().pre_missile_direct_h(x, y, 0);
    }
    tap_common_ending(bubble + (layer_.score_goals().goal_step(k) ? 150 : 100));
  } else {
    layer_.specials().bomb_color_touch(x, y, k);  // the marble refills when its lightning is over
    if (ice_count_ > 0 && !layer_.obstacles().ice_hit())
      layer_.obstacles().make_ice_block();  // its lightning breaks no ice
    layer_.score_goals().score_proc(x, y,
                                    static_cast<int16_t>(bubble + (layer_.score_goals().goal_step(k) ? 350 : 300)));
    layer_.score_goals().move_cnt_proc();
  }
}

// Shared by plain blasts and single missiles. Call it once the effects have run, because ice_hit()
// must already tell whether this move broke any ice.
void Board::tap_common_ending(int points) {
  layer_.score_goals().score_proc(touch_x_, touch_y_, static_cast<int16_t>(points));
  layer_.score_goals().move_cnt_proc();
  if (ice_count_ > 0 && !layer_.obstacles().ice_hit()) layer_.obstacles().make_ice_block();
  settle_board(true);
}

// The limits match columns 0..8 and rows 1..9, so the corner cell 0, 1 passes on only its right
// and upper neighbours.
void Board::around_neighbours(int8_t x, int8_t y, int8_t colour) {
  if (x >= 1) layer_.obstacles().around_effects(static_cast<int8_t>(x - 1), y, colour);
  if (x <= 7) layer_.obstacles().around_effects(static_cast<int8_t>(x + 1), y, colour);
  if (y >= 2) layer_.obstacles().around_effects(x, static_cast<int8_t>(y - 1), colour);
  if (y <= 8) layer_.obstacles().around_effects(x, static_cast<int8_t>(y + 1), colour);
}

// Removes every jewel of the group that still matches. The neighbour set is cleared before the
// loop, fed by around_neighbours() for each removed jewel, and processed once after it.
void Board::plain_blast() {
  layer_.obstacles().clear_around_set();
  int total = 0;
  // Read before the loop, because the tapped jewel is itself a member and its cell is emptied on
  // the way.
  const int8_t colour = obj_grid_[touch_x_][touch_y_]->kind;
  // Looping over a copy keeps the iteration valid even if a call inside changes selected_group_.
  const std::set<int8_t> group = selected_group_;
  for (int8_t key : group) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    GridObjSprite* m = obj_grid_[x][y];
    // A cell whose jewel changed since the touch began (a blast elsewhere refilled it) stays.
    if (!m || m->move_state != motion::at_rest || m->kind != colour) continue;
    // Kept apart from m, which may no longer exist after remove_from_parent().
    const int8_t k = m->kind;
    int points = 5;
    // The goal animation is given only the cell, so it must run before the cell is emptied below.
    // Four jewels of which one counts towards the goal score 3 * 5 + 50 = 65, plus bubbles.
    if (layer_.score_goals().goal_step(k)) {
      layer_.score_goals().jewelry_goal_animation(x, y);
      points = 50;
    } else {
      m->remove_from_parent();
    }
    obj_grid_[x][y] = nullptr;
    jewelry_animation(x, y, k);
    const int bubble = layer_.obstacles().remove_bubble(x, y, 1.0f);
    playEffect("snd/7.ogg");
    around_neighbours(x, y, k);
    total += bubble + points;
  }
  layer_.obstacles().around_effect_chanage();
  playEffect("snd/7.ogg");
  tap_common_ending(total);
}

// Gathers the group into the tapped object. A jewel tap takes members of the same kind, and
// partner becomes that colour; a special tap takes only specials, and partner becomes the highest
// kind among the others. The members stay in the grid until their slide ends, so this does not
// finish through tap_common_ending().
void Board::make_special_from_group(GridObjSprite* tapped) {
  const bool jewel_tap = kind::is_jewel(tapped->kind);
  if (jewel_tap) layer_.obstacles().clear_around_set();
  int8_t partner = 0;
  int total = 0;
  const engine::Vec2 target = tapped->position();
  const std::set<int8_t> group = selected_group_;
  for (int8_t key : group) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    GridObjSprite* m = obj_grid_[x][y];
    if (!m || m->move_state != motion::at_rest) continue;
    if (jewel_tap ? m->kind != tapped->kind : !kind::is_special(m->kind)) continue;
    if (m->kind == kind::row_missile || m->kind == kind::column_missile) playEffect("snd/7.ogg");
    const int bubble = layer_.obstacles().remove_bubble(x, y, bubble_multiplier(m->kind));
    total += bubble + (layer_.score_goals().goal_step(m->kind) ? 50 : 5);
    // No longer at rest, so neither a new tap nor a cancelled touch will act on it while it
    // slides. Set before regroup_board(), so the new groups are built with the members already
    // held.
    m->move_state = motion::held;
    if (jewel_tap) {
      partner = m->kind;
      around_neighbours(x, y, m->kind);
    }
    // Removes the itemback_list_ entries tagged with this cell's key. erase() returns the next
    // valid iterator, so the loop advances by itself only when nothing was erased.
    if (m->sub_kind == 0) {
      for (auto it = itemback_list_.begin(); it != itemback_list_.end();) {
        if ((*it)->tag() != key) {
          ++it;
          continue;
        }
        (*it)->stop_all_actions();
        (*it)->remove_from_parent();
        it = itemback_list_.erase(it);
      }
    }
    // The tapped object has been scored and held like the rest, but it is the target and must not
    // slide or be removed.
    if (m == tapped) continue;
    if (!jewel_tap) partner = std::max(partner, m->kind);
    // The member steps back from the tapped cell, then slides into it.
    const float dx = m->grid_x == tapped->grid_x ? 0.0f : (m->grid_x > tapped->grid_x ? 10.0f : -10.0f);
    const float dy = m->grid_y == tapped->grid_y ? 0.0f : (m->grid_y > tapped->grid_y ? 10.0f : -10.0f);
    m->run_action(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.1f, 0.9f), engine::MoveBy::create(0.1f, {dx, dy})}),
         engine::MoveTo::create(0.2f, target),
         engine::CallFuncN::create([this](engine::Node* n) { cb_obj_move_done(n); })}));
  }
  regroup_board(true);
  if (!jewel_tap) {
    tapped->aux_value = partner;
    // A tapped bomb merged with one missile gives 500, plus 5 for each of the two pieces, or 50
    // for one that counts towards the goal, plus bubbles.
    total += kCombinationBonus[special_class(tapped->kind)][special_class(partner)];
  }
  // Shrink and delay take 0.3 seconds, the same as the members' step back and slide, so the object
  // changes just as they arrive. The second callback follows 0.05 seconds later.
  tapped->run_action(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 0.9f), engine::DelayTime::create(0.2f),
       engine::CallFuncN::create([this](engine::Node* n) { layer_.specials().cb_obj_change_done(n); }),
       engine::DelayTime::create(0.05f),
       engine::CallFuncN::create([this](engine::Node* n) { layer_.specials().cb_obj_change_after(n); })}));
  if (jewel_tap) {
    layer_.obstacles().around_effect_chanage();
    playEffect("snd/7.ogg");
  }
  layer_.obstacles().pre_combination_effect(touch_x_, touch_y_, tapped->kind, partner);
  layer_.score_goals().score_proc(touch_x_, touch_y_, static_cast<int16_t>(total));
  layer_.score_goals().move_cnt_proc();
}

// Drops a touch that did not stand. With a booster armed it ends the booster; otherwise it brings
// the dimmed objects back to full opacity.
void Board::touch_cancel_proc() {
  if (layer_.boosters().booster_armed()) {
    layer_.boosters().item_end_proc();
    return;
  }
  // Only objects at rest are restored: one that started falling meanwhile keeps its fall.
  if (!selected_group_.empty()) {
    for (int8_t key : selected_group_) {
      GridObjSprite* o = obj_grid_[key_x(key)][key_y(key)];
      if (o && o->move_state == motion::at_rest) show_at_rest(o);
    }
  } else if (on_board(touch_x_, touch_y_)) {
    GridObjSprite* o = obj_grid_[touch_x_][touch_y_];
    if (o && o->move_state == motion::at_rest) show_at_rest(o);
  }
}

void Board::jewelry_animation(int8_t x, int8_t y, int8_t colour) {
  // The jewel test also keeps colour - 1 within the six-entry name tables.
  if (!kind::is_jewel(colour) || !engine::Director::instance().shows_decoration()) return;
  auto* burst =
      engine::SkeletonAnimation::create_with_json_file(g_szAniJewJosn[colour - 1], g_szAniJewAtlas[colour - 1], 1);
  if (!burst) return;
  burst->set_position(cell_center(x, y));
  layer_.add_child(burst, zorder::effect);
  burst->set_complete_listener([burst](int, int) { burst->remove_from_parent(); });
  // If the animation cannot start, the listener will not fire, so the burst is removed here
  // instead of staying on the layer.
  if (!burst->set_animation(0, "basic", false)) burst->remove_from_parent();
}

// Ends a member's slide by taking it off the grid and the layer. The cell is emptied only if it
// still holds this very object; otherwise a newer piece placed there would be lost from the grid.
void Board::cb_obj_move_done(engine::Node* node) {
  auto* o = dynamic_cast<GridObjSprite*>(node);
  if (!o) return;
  if (o->grid_x >= 0 && o->grid_x < kCols && o->grid_y >= 0 && o->grid_y < kRowsWithEdges &&
      obj_grid_[o->grid_x][o->grid_y] == o)
    obj_grid_[o->grid_x][o->grid_y] = nullptr;
  o->remove_from_parent();
}
