// The tutorials: the guided taps of the first five stages, the introductions
// of new goals and the unlocks of the boosters. The screen is dimmed, a few
// board cells are lifted above the dim layer (only they can be tapped), a
// finger points at them and a sentence explains the rule.
#include <algorithm>
#include <vector>

#include "board/game_layer.h"
#include "engine/actions.h"
#include "screens/digits.h"
#include "screens/hud.h"
#include "screens/hud_layout.h"
#include "state/globals.h"
#include "state/text_boxes.h"

namespace {

using Cells = std::vector<std::pair<int8_t, int8_t>>;

constexpr float kLeastIntroSeconds = 1.0f;
const char* const kTimerKey = "tutorial";

// Entries of the tutorial table.
constexpr uint8_t kTextRedJewels = 0, kTextMovesLeft = 2, kTextMissile = 3, kTextTapIt = 4, kTextBomb = 5,
                  kTextCombination = 6, kTextMarble = 7, kFirstBoosterText = 16;

struct Introduction {
  int16_t stage_index;
  uint8_t text;
  const char* illustration;
};
constexpr Introduction kIntroductions[] = {
    {5, 8, "ani/tutorial/chracter"}, {11, 9, "ani/tutorial/dice"},       {21, 10, "ani/tutorial/can"},
    {47, 11, "ani/tutorial/bubble"}, {73, 12, "ani/tutorial/missile"},   {100, 13, "ani/tutorial/spider_1"},
    {110, 14, "ani/tutorial/ice"},   {114, 15, "ani/tutorial/spider_2"},
};
// The stage index whose first play unlocks each booster, in booster order.
constexpr int16_t kUnlockStages[5] = {7, 12, 19, 25, 30};

const Cells kMissileCells = {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
const Cells kCombinationCells = {{0, 3}, {0, 4}, {8, 3}, {8, 4}, {4, 6}, {4, 7}};
const Cells kMarbleCells = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {4, 6}};
const Cells kIntroRowCells = {{3, 3}, {4, 3}, {5, 3}};

// The eight cells around (1, 3) and around (7, 3), the red group of columns 3..5, rows 6..7, and (4, 8).
Cells bomb_cells() {
  Cells cells;
  for (int8_t cx : {1, 7})
    for (int8_t x = cx - 1; x <= cx + 1; ++x)
      for (int8_t y = 2; y <= 4; ++y)
        if (x != cx || y != 3) cells.push_back({x, y});
  for (int8_t x = 3; x <= 5; ++x)
    for (int8_t y = 6; y <= 7; ++y) cells.push_back({x, y});
  cells.push_back({4, 8});
  return cells;
}

}  // namespace

// ---- Which tutorial ----

void GameLayer::tutorial_start_proc(bool first_play_tutorials) {
  if (ex_cPlaytype != play_type::stage) return;
  const int16_t i = ex_nProbIdx;
  if (i < 0 || i >= kStageCount) return;
  const int8_t code = ex_cProb[i];
  const bool first_play = first_play_tutorials && code == kProbCurrent;
  if (i >= tutorial::missile && i <= tutorial::marble && first_play) {
    tutorial_step = static_cast<uint8_t>(i);
    tutorial_sub = 0;
    hud().dim_layer()->set_visible(true);
    Cells cells;
    engine::Vec2 finger_at{0, 0};
    switch (i) {
      case tutorial::missile:
        cells = kMissileCells;
        tutorial_show_box(kTextMissile);
        break;
      case tutorial::bomb:
        cells = bomb_cells();
        tutorial_show_box(kTextBomb);
        break;
      case tutorial::combination:
        cells = kCombinationCells;
        tutorial_show_box(kTextCombination);
        break;
      default:
        cells = kMarbleCells;
        tutorial_show_box(kTextMarble);
        break;
    }
    for (auto [x, y] : cells) tutorial_raise(x, y);
    refresh_input();
    const HudFrame f = hud_frame(*this);
    if (i == tutorial::missile) {
      finger_at = {f.centre_x + 45, f.centre_y - 80};
    } else {
      // The finger's tip is its picture's upper left corner, 50 px left of and above its centre.
      const int8_t x = 4, y = i == tutorial::bomb ? 7 : i == tutorial::combination ? 6 : 5;
      finger_at = cell_center(x, y) + engine::Vec2{50, -50};
    }
    tutorial_finger = tutorial_add_finger(finger_at);
    if (i == tutorial::bomb) {
      tutorial_fingers[0] = tutorial_add_finger({f.centre_x - 100, f.centre_y - 300});
      tutorial_fingers[1] = tutorial_add_finger({f.centre_x + 200, f.centre_y - 385});
    }
    return;
  }
  for (const Introduction& intro : kIntroductions) {
    if (intro.stage_index != i || code == 0) continue;
    tutorial_step = static_cast<uint8_t>(i);
    tutorial_sub = 0;
    hud().dim_layer()->set_visible(true);
    tutorial_show_box(intro.text);
    tutorial_goal_picture(intro.illustration);
    refresh_input();
    return;
  }
  for (int item = 0; item < 5; ++item) {
    if (kUnlockStages[item] != i || !first_play) continue;
    tutorial_step = static_cast<uint8_t>(i);
    tutorial_sub = 0;
    hud().dim_layer()->set_visible(true);
    tutorial_booster_unlock(item);
    refresh_input();
    return;
  }
}

void GameLayer::tutorial_decide_proc(bool first_play_tutorials) {
  if (first_play_tutorials && ex_nProbIdx == 0 && ex_cProb[0] == kProbCurrent)
    tutorial_intro_proc();
  else
    tutorial_start_proc(first_play_tutorials);
}

void GameLayer::tutorial_intro_proc() {
  tutorial_step = tutorial::intro;
  tutorial_sub = 0;
  hud().dim_layer()->set_visible(true);
  tutorial_show_box(kTextRedJewels);
  tutorial_goal_picture("ani/tutorial/basic");
  const HudFrame f = hud_frame(*this);
  tutorial_finger = tutorial_add_finger({f.centre_x + 65, f.centre_y - 205});
  if (tutorial_finger) {
    tutorial_finger->stop_all_actions();
    tutorial_finger->set_visible(false);
  }
  // The player first sees the rule played once; then a touch anywhere dismisses it.
  tutorial_intro_wait = 1;
  refresh_input();
  float seconds = kLeastIntroSeconds;
  if (tutorial_spine) seconds = std::max(seconds, tutorial_spine->animation_duration("animation"));
  schedule_once([this](float dt) { cb_tutorial_intro_ready(dt); }, seconds, kTimerKey);
}

void GameLayer::cb_tutorial_intro_ready(float) {
  tutorial_intro_wait = 0;
  refresh_input();
}

// ---- Pieces of every tutorial ----

void GameLayer::tutorial_show_box(uint8_t text) {
  const HudFrame f = hud_frame(*this);
  if (!tutorial_box) {
    tutorial_box = engine::Scale9Sprite::create_with_sprite_frame_name("tutorial_bg.webp");
    if (!tutorial_box) return;
    tutorial_box->set_preferred_size({700, 180});
    tutorial_box->set_position(f.centre_x, f.centre_y + 280);
    add_child(tutorial_box, zorder::popup);
  }
  // A new label for each sentence, so that it is laid out for its own box exactly as the texts check measures it.
  if (tutorial_text) tutorial_text->remove_from_parent();
  tutorial_text = create_box_label(TextTable::tutorial, text);
  tutorial_text_index = text;
  if (tutorial_text) {
    // A booster's sentence shares its box with the booster's picture on the left.
    const float x = text >= kFirstBoosterText ? 700 - text_box(TextTable::tutorial, text).width / 2 : 350;
    tutorial_text->set_position(x, 90);
    tutorial_box->add_child(tutorial_text);
  }
  tutorial_box->set_visible(true);
}

engine::Sprite* GameLayer::tutorial_add_finger(engine::Vec2 at) {
  engine::Sprite* finger = engine::Sprite::create_with_sprite_frame_name("tutorial_finger_01.webp");
  if (!finger) return nullptr;
  add_child(finger, zorder::raised_front);
  tutorial_point(finger, at);
  return finger;
}

void GameLayer::tutorial_point(engine::Sprite* finger, engine::Vec2 at) {
  if (!finger) return;
  finger->stop_all_actions();
  finger->set_scale(1);
  finger->set_position(at);
  finger->set_visible(true);
  finger->run_action(engine::RepeatForever::create(engine::Sequence::create(
      {engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.2f), engine::MoveBy::create(0.5f, {50, -40})}),
       engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.0f), engine::MoveBy::create(0.5f, {-50, 40})})})));
}

void GameLayer::tutorial_goal_picture(const char* illustration) {
  const HudFrame f = hud_frame(*this);
  const engine::Vec2 at{f.centre_x, f.centre_y - 100};
  if (engine::Sprite* goal = add_hud_sprite(this, "goal_bg.webp", at, zorder::popup)) {
    goal->set_tag(game_tag::tutorial_goal);
    add_hud_sprite(goal, "goal_character.webp", {150, 170}, 1);
  }
  const std::string name = illustration;
  tutorial_spine = engine::SkeletonAnimation::create_with_json_file(name + ".json", name + ".atlas");
  if (!tutorial_spine) return;
  tutorial_spine->set_position(at);
  add_child(tutorial_spine, zorder::raised_front);
  tutorial_spine->set_animation(0, "animation", true);
}

void GameLayer::tutorial_booster_unlock(int item) {
  tutorial_show_box(static_cast<uint8_t>(kFirstBoosterText + item));
  if (!tutorial_box) return;
  const engine::Vec2 zone_at{90, 90};
  if (engine::Sprite* zone = add_hud_sprite(tutorial_box, "item_zone.webp", zone_at, 1)) {
    add_hud_sprite(zone, item_picture(item), {56, 56}, 0);
    const int count = ex_nItem[item];
    if (count >= 1) {
      const int shown = std::min(count, 99);
      add_digit_sprite(zone, "num_item%d.webp", shown / 10, {76, 20}, 1);
      add_digit_sprite(zone, "num_item%d.webp", shown % 10, {98, 20}, 1);
    } else {
      add_hud_sprite(zone, "num_item_plus.webp", {87, 20}, 1);
    }
  }
  auto* burst =
      engine::SkeletonAnimation::create_with_json_file("ani/game/itemunlock.json", "ani/game/itemunlock.atlas");
  if (!burst) return;
  const engine::Vec2 box_origin = tutorial_box->position() - engine::Vec2{350, 90};
  burst->set_position(box_origin + zone_at);
  add_child(burst, zorder::raised_front);
  burst->set_animation(0, "animation", false);
  tutorial_extra = burst;
}

// ---- Raised cells ----

void GameLayer::tutorial_raise(int8_t x, int8_t y) {
  GridObjSprite* o = on_board(x, y) ? obj_grid[x][y] : nullptr;
  if (!o || o->local_z_order() > zorder::dim) return;
  o->aux_value = o->local_z_order();
  reorder_child(o, zorder::raised);
}

void GameLayer::tutorial_lower(int8_t x, int8_t y) {
  GridObjSprite* o = on_board(x, y) ? obj_grid[x][y] : nullptr;
  if (!o || o->local_z_order() <= zorder::dim) return;
  reorder_child(o, o->aux_value);
  o->aux_value = 0;
}

void GameLayer::tutorial_lower_all() {
  for (int8_t x = 0; x < kCols; ++x)
    for (int8_t y = kFirstRow; y <= kLastRow; ++y) tutorial_lower(x, y);
}

// ---- The follow-up hints and the end ----

void GameLayer::cb_tutorialTimer(float) {
  hud().dim_layer()->set_visible(true);
  tutorial_wait = 0;
  if (tutorial_box) tutorial_box->set_visible(true);
  const HudFrame f = hud_frame(*this);
  if (tutorial_step == tutorial::missile) {
    tutorial_show_box(kTextTapIt);
    for (auto [x, y] : kMissileCells) {
      GridObjSprite* o = obj_grid[x][y];
      if (!o || (o->kind != kind::row_missile && o->kind != kind::column_missile)) continue;
      tutorial_raise(x, y);
      tutorial_point(tutorial_finger, o->position() + engine::Vec2{50, -50});
      refresh_input();
      return;
    }
    // No missile came of the group: nothing is left to point at, and play goes on.
    tutorial_end_proc();
    return;
  }
  if (tutorial_step == tutorial::intro && tutorial_sub == 2) {
    for (auto [x, y] : kIntroRowCells) tutorial_raise(x, y);
    if (tutorial_box) tutorial_box->set_visible(false);
    tutorial_point(tutorial_finger, {f.centre_x + 70, f.centre_y - 307});
  } else if (tutorial_step == tutorial::intro && tutorial_sub == 4) {
    if (hud().moves_panel()) reorder_child(hud().moves_panel(), zorder::raised);
    for (engine::Sprite* digit : hud().move_digits())
      if (digit) reorder_child(digit, zorder::raised_front);
    tutorial_show_box(kTextMovesLeft);
    tutorial_point(tutorial_finger, {f.centre_x + 260, f.centre_y + 350});
  }
  refresh_input();
}

void GameLayer::tutorial_end_proc() {
  tutorial_step = tutorial::none;
  tutorial_text_index = 0xFF;
  tutorial_wait = 0;
  tutorial_intro_wait = 0;
  unschedule(kTimerKey);
  if (hud().dim_layer()) hud().dim_layer()->set_visible(false);
  for (engine::Sprite** finger : {&tutorial_finger, &tutorial_fingers[0], &tutorial_fingers[1]}) {
    if (!*finger) continue;
    (*finger)->stop_all_actions();
    (*finger)->remove_from_parent();
    *finger = nullptr;
  }
  if (tutorial_box) tutorial_box->remove_from_parent();
  tutorial_box = nullptr;
  tutorial_text = nullptr;
  if (tutorial_extra) tutorial_extra->remove_from_parent();
  tutorial_extra = nullptr;
  remove_child_by_tag(game_tag::tutorial_goal);
  if (tutorial_spine) {
    tutorial_spine->clear_tracks();
    tutorial_spine->remove_from_parent();
  }
  tutorial_spine = nullptr;
  // Whatever a step left lifted goes back to where it was.
  tutorial_lower_all();
  refresh_input();
}
