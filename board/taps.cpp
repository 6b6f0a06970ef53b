// The player's finger on the board: the selection at touch begin and the
// resolution of the tap at touch end.
#include <algorithm>

#include "board/board_events.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/sprite_names.h"
#include "board/turn.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

constexpr uint8_t kDimmedOpacity = 122;
constexpr float kDimSeconds = 0.1f;

// Rows and columns of the combination bonus: missile, bomb, marble.
int special_class(int8_t k) {
  if (k == kind::bomb) return 1;
  return kind::is_marble(k) ? 2 : 0;
}
constexpr int kCombinationBonus[3][3] = {{400, 500, 700}, {500, 600, 800}, {700, 800, 900}};

// What a special's removal is worth to the bubble on its cell.
float bubble_multiplier(int8_t k) {
  if (k == kind::row_missile || k == kind::column_missile) return 1.5f;
  if (k == kind::bomb) return 1.7f;
  if (kind::is_marble(k)) return 2.0f;
  return 1.0f;
}

void show_at_rest(GridObjSprite* o) {
  o->stop_all_actions();
  o->set_rotation(0);
  o->set_opacity(255);
}

}  // namespace

bool GameLayer::is_tappable(const GridObjSprite* object) {
  return object && object->overlay_kind == 0 && object->move_state == motion::at_rest &&
         (kind::is_jewel(object->kind) || kind::is_special(object->kind));
}

bool GameLayer::on_touch_began(engine::Touch* touch) {
  touch_x = touch_y = -1;
  selected_group.clear();
  if (board_events().tutorial_running() && board_events().tutorial_touch_begin_proc()) return true;
  if (turn().game_state() != turn::play || ex_cPopup != popup_id::none) return false;
  if (special_key == kNoKey && group_list.empty()) return false;
  if (board_events().moves_left() < 1) return false;

  int8_t x = -1, y = -1;
  GridObjSprite* o = cell_at(touch->location(), x, y) ? obj_grid[x][y] : nullptr;
  if (!o || o->move_state != motion::at_rest) {
    // Off the board or on nothing to play: only an armed booster takes it, and the touch end then ends it.
    return board_events().booster_armed() && board_events().auto_on() != 1;
  }
  touch_x = x;
  touch_y = y;
  if (board_events().booster_armed())
    return board_events().auto_on() != 1;  // the booster acts on this cell at touch end
  if (!is_tappable(o)) {
    touch_x = touch_y = -1;
    return false;
  }

  for (const CellGroup& group : group_list) {
    selected_group = group;
    for (int8_t key : selected_group) {
      if (obj_grid[key_x(key)][key_y(key)]) continue;
      // The board changed under the groups: they are rebuilt and this touch is refused.
      regroup_board();
      return false;
    }
    if (!selected_group.count(cell_key(x, y))) continue;
    if (board_events().auto_on() == 1) return false;
    if (board_events().tutorial_running() && !board_events().group_allowed_by_tutorial(o)) return false;
    if (kind::is_jewel(o->kind)) touch_begin_fadeout();
    return true;
  }

  if (board_events().auto_on() == 1) return false;
  if (board_events().tutorial_running() && !board_events().tap_allowed_by_tutorial(o)) return false;
  selected_group.clear();
  if (kind::is_jewel(o->kind)) touch_begin_fadeout();
  return true;
}

void GameLayer::touch_begin_fadeout() {
  if (selected_group.empty()) {
    if (!on_board(touch_x, touch_y)) return;
    GridObjSprite* o = obj_grid[touch_x][touch_y];
    if (!o) return;
    show_at_rest(o);
    o->run_action(engine::FadeTo::create(kDimSeconds, kDimmedOpacity));
    return;
  }
  for (int8_t key : selected_group)
    if (GridObjSprite* o = obj_grid[key_x(key)][key_y(key)])
      o->run_action(engine::FadeTo::create(kDimSeconds, kDimmedOpacity));
}

void GameLayer::on_touch_ended(engine::Touch* touch) {
  if (board_events().tutorial_running() && board_events().tutorial_touch_end_proc()) return;
  int8_t cx = -1, cy = -1;
  if (!cell_at(touch->location(), cx, cy)) {
    touch_cancel_proc();
    return;
  }
  const bool stands =
      (cx == touch_x && cy == touch_y) || (!selected_group.empty() && selected_group.count(cell_key(cx, cy)));
  if (!stands) {
    touch_cancel_proc();
    return;
  }
  if (board_events().tutorial_running()) board_events().tutorial_tap_stands_proc();
  touch_end_resolve();
}

void GameLayer::touch_end_resolve() {
  if (board_events().booster_armed()) {
    board_events().item_apply_proc(touch_x, touch_y);
    return;
  }

  GridObjSprite* o = on_board(touch_x, touch_y) ? obj_grid[touch_x][touch_y] : nullptr;
  if (!o || o->move_state != motion::at_rest) return;
  if (ice_count > 0) board_events().ice_sim_init();
  if (chr_kinds[0][0] >= 1 && chr_count > 0)
    for (int k = 0; k < 4; ++k)
      if (chr_state[k] == 1) chr_state[k] = 2;  // a character that left may drop in again
  hint_shuffle().hint_stop();

  if (selected_group.empty()) {
    if (kind::is_special(o->kind)) {
      ++turns;
      fire_single_special(o);
    } else if (kind::is_jewel(o->kind)) {
      wobble(o);
      playEffect("snd/8.ogg");
    }
    return;
  }
  ++turns;
  if (kind::is_jewel(o->kind) && o->sub_kind == 0)
    plain_blast();
  else
    make_special_from_group(o);
}

void GameLayer::wobble(GridObjSprite* object) {
  show_at_rest(object);
  object->run_action(engine::Sequence::create(
      {engine::RotateTo::create(0.05f, 30), engine::RotateTo::create(0.1f, -30), engine::RotateTo::create(0.05f, 0)}));
}

void GameLayer::fire_single_special(GridObjSprite* object) {
  const int8_t x = touch_x, y = touch_y, k = object->kind;
  stopEffect();
  const int bubble = board_events().remove_bubble(x, y, bubble_multiplier(k));
  if (k == kind::bomb) {
    ++blast_serial;
    bomb_3x3_touch(x, y, blast_serial);  // the bomb starts the refill itself
    if (ice_count > 0) board_events().pre_3x3bomb_effect(x, y, 0);
    if (ice_count > 0 && !board_events().ice_hit())
      board_events().make_ice_block();  // a move that breaks no ice lets it grow
    regroup_board(true);
    board_events().score_proc(x, y, static_cast<int16_t>(bubble + (board_events().goal_step(k) ? 250 : 200)));
    board_events().move_cnt_proc();
  } else if (k == kind::row_missile || k == kind::column_missile) {
    ++blast_serial;
    if (k == kind::column_missile) {
      board_events().missile_v_touch(x, y, blast_serial, 1.5f);
      if (ice_count > 0) board_events().pre_missile_direct_v(x, y, 0);
    } else {
      board_events().missile_h_touch(x, y, blast_serial, 1.5f);
      if (ice_count > 0) board_events().pre_missile_direct_h(x, y, 0);
    }
    tap_common_ending(bubble + (board_events().goal_step(k) ? 150 : 100));
  } else {
    board_events().bomb_color_touch(x, y, k);  // the marble refills when its lightning is over
    if (ice_count > 0 && !board_events().ice_hit()) board_events().make_ice_block();  // its lightning breaks no ice
    board_events().score_proc(x, y, static_cast<int16_t>(bubble + (board_events().goal_step(k) ? 350 : 300)));
    board_events().move_cnt_proc();
  }
}

void GameLayer::tap_common_ending(int points) {
  board_events().score_proc(touch_x, touch_y, static_cast<int16_t>(points));
  board_events().move_cnt_proc();
  if (ice_count > 0 && !board_events().ice_hit()) board_events().make_ice_block();
  settle_board(true);
}

void GameLayer::around_neighbours(int8_t x, int8_t y, int8_t colour) {
  if (x >= 1) board_events().around_effects(static_cast<int8_t>(x - 1), y, colour);
  if (x <= 7) board_events().around_effects(static_cast<int8_t>(x + 1), y, colour);
  if (y >= 2) board_events().around_effects(x, static_cast<int8_t>(y - 1), colour);
  if (y <= 8) board_events().around_effects(x, static_cast<int8_t>(y + 1), colour);
}

void GameLayer::plain_blast() {
  board_events().clear_around_set();
  int total = 0;
  const int8_t colour = obj_grid[touch_x][touch_y]->kind;
  const std::set<int8_t> group = selected_group;
  for (int8_t key : group) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    GridObjSprite* m = obj_grid[x][y];
    // A cell whose jewel changed since the touch began (a blast elsewhere refilled it) stays.
    if (!m || m->move_state != motion::at_rest || m->kind != colour) continue;
    const int8_t k = m->kind;
    int points = 5;
    if (board_events().goal_step(k)) {
      board_events().jewelry_goal_animation(x, y);
      points = 50;
    } else {
      m->remove_from_parent();
    }
    obj_grid[x][y] = nullptr;
    jewelry_animation(x, y, k);
    const int bubble = board_events().remove_bubble(x, y, 1.0f);
    playEffect("snd/7.ogg");
    around_neighbours(x, y, k);
    total += bubble + points;
  }
  board_events().around_effect_chanage();
  playEffect("snd/7.ogg");
  tap_common_ending(total);
}

void GameLayer::make_special_from_group(GridObjSprite* tapped) {
  const bool jewel_tap = kind::is_jewel(tapped->kind);
  if (jewel_tap) board_events().clear_around_set();
  int8_t partner = 0;
  int total = 0;
  const engine::Vec2 target = tapped->position();
  const std::set<int8_t> group = selected_group;
  for (int8_t key : group) {
    const auto x = static_cast<int8_t>(key_x(key)), y = static_cast<int8_t>(key_y(key));
    GridObjSprite* m = obj_grid[x][y];
    if (!m || m->move_state != motion::at_rest) continue;
    if (jewel_tap ? m->kind != tapped->kind : !kind::is_special(m->kind)) continue;
    if (m->kind == kind::row_missile || m->kind == kind::column_missile) playEffect("snd/7.ogg");
    const int bubble = board_events().remove_bubble(x, y, bubble_multiplier(m->kind));
    total += bubble + (board_events().goal_step(m->kind) ? 50 : 5);
    m->move_state = motion::held;
    if (jewel_tap) {
      partner = m->kind;
      around_neighbours(x, y, m->kind);
    }
    if (m->sub_kind == 0) {
      for (auto it = itemback_list.begin(); it != itemback_list.end();) {
        if ((*it)->tag() != key) {
          ++it;
          continue;
        }
        (*it)->stop_all_actions();
        (*it)->remove_from_parent();
        it = itemback_list.erase(it);
      }
    }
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
    total += kCombinationBonus[special_class(tapped->kind)][special_class(partner)];
  }
  tapped->run_action(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 0.9f), engine::DelayTime::create(0.2f),
       engine::CallFuncN::create([this](engine::Node* n) { cb_obj_change_done(n); }), engine::DelayTime::create(0.05f),
       engine::CallFuncN::create([this](engine::Node* n) { cb_obj_change_after(n); })}));
  if (jewel_tap) {
    board_events().around_effect_chanage();
    playEffect("snd/7.ogg");
  }
  board_events().pre_combination_effect(touch_x, touch_y, tapped->kind, partner);
  board_events().score_proc(touch_x, touch_y, static_cast<int16_t>(total));
  board_events().move_cnt_proc();
}

void GameLayer::touch_cancel_proc() {
  if (board_events().booster_armed()) {
    board_events().item_end_proc();
    return;
  }
  // Only objects at rest are restored: one that started falling meanwhile keeps its fall.
  if (!selected_group.empty()) {
    for (int8_t key : selected_group) {
      GridObjSprite* o = obj_grid[key_x(key)][key_y(key)];
      if (o && o->move_state == motion::at_rest) show_at_rest(o);
    }
  } else if (on_board(touch_x, touch_y)) {
    GridObjSprite* o = obj_grid[touch_x][touch_y];
    if (o && o->move_state == motion::at_rest) show_at_rest(o);
  }
}

void GameLayer::jewelry_animation(int8_t x, int8_t y, int8_t colour) {
  if (!kind::is_jewel(colour) || !engine::Director::instance().shows_decoration()) return;
  auto* burst =
      engine::SkeletonAnimation::create_with_json_file(g_szAniJewJosn[colour - 1], g_szAniJewAtlas[colour - 1], 1);
  if (!burst) return;
  burst->set_position(cell_center(x, y));
  add_child(burst, zorder::effect);
  burst->set_complete_listener([burst](int, int) { burst->remove_from_parent(); });
  if (!burst->set_animation(0, "basic", false)) burst->remove_from_parent();
}

void GameLayer::cb_obj_move_done(engine::Node* node) {
  auto* o = dynamic_cast<GridObjSprite*>(node);
  if (!o) return;
  if (o->grid_x >= 0 && o->grid_x < kCols && o->grid_y >= 0 && o->grid_y < kRowsWithEdges &&
      obj_grid[o->grid_x][o->grid_y] == o)
    obj_grid[o->grid_x][o->grid_y] = nullptr;
  o->remove_from_parent();
}
