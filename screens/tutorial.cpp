// The tutorials: the guided taps of the first five stages, the introductions
// of new goals and the unlocks of the boosters. The screen is dimmed, a few
// board cells are lifted above the dim layer (only they can be tapped), a
// finger points at them and a sentence explains the rule.
#include "screens/tutorial.h"

#include <algorithm>
#include <vector>

#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "engine/actions.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"
#include "state/text_boxes.h"

namespace {

using Cells = std::vector<std::pair<int8_t, int8_t>>;

// The touch lock of the introduction lasts at least this long, even when the illustration is
// missing or its animation is shorter: 0.4 s becomes 1.0, 2.5 s stays 2.5.
constexpr float kLeastIntroSeconds = 1.0f;
// The hint timer started in tutorial_tap_stands_proc uses the same text as a literal. The two must
// stay equal, or tutorial_end_proc would no longer cancel that timer.
const char* const kTimerKey = "tutorial";

// Entries of the tutorial table.
constexpr uint8_t kTextRedJewels = 0, kTextMovesLeft = 2, kTextMissile = 3, kTextTapIt = 4, kTextBomb = 5,
                  kTextCombination = 6, kTextMarble = 7, kFirstBoosterText = 16;

// stage_index counts from 0 and also becomes tutorial_step_, a uint8_t whose 0xFF means no
// tutorial, so an entry has to stay below 255.
struct Introduction {
  int16_t stage_index;
  uint8_t text;
  const char* illustration;
};
// tutorial_start_proc searches this table before kUnlockStages and returns on a match, so a stage
// index put in both would show the introduction and not the booster.
constexpr Introduction kIntroductions[] = {
    {5, 8, "ani/tutorial/chracter"}, {11, 9, "ani/tutorial/dice"},       {21, 10, "ani/tutorial/can"},
    {47, 11, "ani/tutorial/bubble"}, {73, 12, "ani/tutorial/missile"},   {100, 13, "ani/tutorial/spider_1"},
    {110, 14, "ani/tutorial/ice"},   {114, 15, "ani/tutorial/spider_2"},
};
// The stage index whose first play unlocks each booster, in booster order.
constexpr int16_t kUnlockStages[5] = {7, 12, 19, 25, 30};

// kMissileRow in tutorial_touch.cpp repeats these cells to lower them after the tap, and
// cb_tutorialTimer searches them for the missile. Change both lists together.
const Cells kMissileCells = {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
const Cells kCombinationCells = {{0, 3}, {0, 4}, {8, 3}, {8, 4}, {4, 6}, {4, 7}};
const Cells kMarbleCells = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {4, 6}};
const Cells kIntroRowCells = {{3, 3}, {4, 3}, {5, 3}};

// The eight cells around (1, 3) and around (7, 3), the red group of columns 3..5, rows 6..7, and (4, 8).
Cells bomb_cells() {
  Cells cells;
  // Centre column 1 gives columns 0..2 and centre column 7 gives 6..8. The two centres themselves
  // are left out, so they stay under the dim layer and refuse taps.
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

Tutorial::Tutorial(GameLayer& layer) : layer_(layer) {}

// Resets state only: the pieces on show and a pending timer are left to tutorial_end_proc, which
// therefore comes first on a restart.
void Tutorial::reset_progress() {
  tutorial_step_ = tutorial::none;
  tutorial_sub_ = 0;
  tutorial_wait_ = 0;
  tutorial_intro_wait_ = 0;
}

// ---- Which tutorial ----

void Tutorial::tutorial_start_proc(bool first_play_tutorials) {
  if (ex_cPlaytype != play_type::stage) return;
  const int16_t i = ex_nProbIdx;
  // Guards the read of ex_cProb just below.
  if (i < 0 || i >= kStageCount) return;
  const int8_t code = ex_cProb[i];
  const bool first_play = first_play_tutorials && code == kProbCurrent;
  // For these stages the stage index doubles as the step number. Index 0 is not among them,
  // because tutorial_decide_proc sends its first play to tutorial_intro_proc.
  if (i >= tutorial::missile && i <= tutorial::marble && first_play) {
    tutorial_step_ = static_cast<uint8_t>(i);
    tutorial_sub_ = 0;
    layer_.hud().dim_layer()->set_visible(true);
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
    layer_.refresh_input();
    const HudFrame f = hud_frame(layer_);
    if (i == tutorial::missile) {
      finger_at = {f.centre_x + 45, f.centre_y - 80};
    } else {
      // The finger's tip is its picture's upper left corner, 50 px left of and above its centre.
      const int8_t x = 4, y = i == tutorial::bomb ? 7 : i == tutorial::combination ? 6 : 5;
      // Moving the picture by (50, -50) puts its tip on the cell's centre: for a cell centred at
      // (360, 500) the finger's centre is (410, 450) and its tip is back at (360, 500).
      finger_at = layer_.board().cell_center(x, y) + engine::Vec2{50, -50};
    }
    tutorial_finger_ = tutorial_add_finger(finger_at);
    if (i == tutorial::bomb) {
      tutorial_fingers_[0] = tutorial_add_finger({f.centre_x - 100, f.centre_y - 300});
      tutorial_fingers_[1] = tutorial_add_finger({f.centre_x + 200, f.centre_y - 385});
    }
    return;
  }
  for (const Introduction& intro : kIntroductions) {
    // Tests the stage's code and not first_play, which is why a retry still gets the introduction.
    // A code of 0 shows none.
    if (intro.stage_index != i || code == 0) continue;
    tutorial_step_ = static_cast<uint8_t>(i);
    tutorial_sub_ = 0;
    layer_.hud().dim_layer()->set_visible(true);
    tutorial_show_box(intro.text);
    tutorial_goal_picture(intro.illustration);
    layer_.refresh_input();
    return;
  }
  for (int item = 0; item < 5; ++item) {
    // The position in kUnlockStages is the booster's number and also selects its sentence: stage
    // index 19 is item 2, whose text is 16 + 2 = 18.
    if (kUnlockStages[item] != i || !first_play) continue;
    tutorial_step_ = static_cast<uint8_t>(i);
    tutorial_sub_ = 0;
    layer_.hud().dim_layer()->set_visible(true);
    tutorial_booster_unlock(item);
    layer_.refresh_input();
    return;
  }
}

void Tutorial::tutorial_decide_proc(bool first_play_tutorials) {
  // A later play of stage index 0 goes to tutorial_start_proc, which has no entry for it and shows
  // nothing.
  if (first_play_tutorials && ex_nProbIdx == 0 && ex_cProb[0] == kProbCurrent)
    tutorial_intro_proc();
  else
    tutorial_start_proc(first_play_tutorials);
}

void Tutorial::tutorial_intro_proc() {
  tutorial_step_ = tutorial::intro;
  tutorial_sub_ = 0;
  layer_.hud().dim_layer()->set_visible(true);
  tutorial_show_box(kTextRedJewels);
  tutorial_goal_picture("ani/tutorial/basic");
  const HudFrame f = hud_frame(layer_);
  tutorial_finger_ = tutorial_add_finger({f.centre_x + 65, f.centre_y - 205});
  // The finger is made now but stays hidden until tutorial_touch_end_proc points it at the first
  // group. Later steps reuse this sprite, and without it tutorial_point would do nothing.
  if (tutorial_finger_) {
    tutorial_finger_->stop_all_actions();
    tutorial_finger_->set_visible(false);
  }
  // The player first sees the rule played once; then a touch anywhere dismisses it.
  tutorial_intro_wait_ = 1;
  layer_.refresh_input();
  float seconds = kLeastIntroSeconds;
  if (tutorial_spine_) seconds = std::max(seconds, tutorial_spine_->animation_duration("animation"));
  layer_.schedule_once([this](float dt) { cb_tutorial_intro_ready(dt); }, seconds, kTimerKey);
}

void Tutorial::cb_tutorial_intro_ready(float) {
  // Only the lock is lifted. The box and picture stay until a touch reaches
  // tutorial_touch_end_proc, which moves on to sub-step 1.
  tutorial_intro_wait_ = 0;
  layer_.refresh_input();
}

// ---- Pieces of every tutorial ----

void Tutorial::tutorial_show_box(uint8_t text) {
  const HudFrame f = hud_frame(layer_);
  // The box is built once and kept until tutorial_end_proc, while its label is replaced on each
  // call. If the box can't be made, no label is made either, since it would have no parent.
  if (!tutorial_box_) {
    tutorial_box_ = engine::Scale9Sprite::create_with_sprite_frame_name("tutorial_bg.webp");
    if (!tutorial_box_) return;
    tutorial_box_->set_preferred_size({700, 180});
    tutorial_box_->set_position(f.centre_x, f.centre_y + 280);
    layer_.add_child(tutorial_box_, zorder::popup);
  }
  // A new label for each sentence, so that it is laid out for its own box exactly as the texts check measures it.
  if (tutorial_text_) tutorial_text_->remove_from_parent();
  tutorial_text_ = create_box_label(TextTable::tutorial, text);
  tutorial_text_index_ = text;
  if (tutorial_text_) {
    // A booster's sentence shares its box with the booster's picture on the left.
    const float x = text >= kFirstBoosterText ? 700 - text_box(TextTable::tutorial, text).width / 2 : 350;
    // For a booster the text area ends at the box's right edge: with a width of 500, x is 700 -
    // 250 = 450, which covers 200..700 and leaves the left to the picture centred at 90.
    tutorial_text_->set_position(x, 90);
    tutorial_box_->add_child(tutorial_text_);
  }
  // Needed for a reused box, which tutorial_tap_stands_proc hides between hints.
  tutorial_box_->set_visible(true);
}

engine::Sprite* Tutorial::tutorial_add_finger(engine::Vec2 at) {
  engine::Sprite* finger = engine::Sprite::create_with_sprite_frame_name("tutorial_finger_01.webp");
  if (!finger) return nullptr;
  layer_.add_child(finger, zorder::raised_front);
  tutorial_point(finger, at);
  return finger;
}

void Tutorial::tutorial_point(engine::Sprite* finger, engine::Vec2 at) {
  if (!finger) return;
  // A finger may be moved in mid-swing. The old loop has to stop and the scale return to 1 first,
  // or the relative moves of both loops would add up.
  finger->stop_all_actions();
  finger->set_scale(1);
  finger->set_position(at);
  finger->set_visible(true);
  // The two half-second moves cancel out, so the finger doesn't drift: from (410, 450) it goes to
  // (460, 410) and back, growing to 1.2 and shrinking to 1.
  finger->run_action(engine::RepeatForever::create(engine::Sequence::create(
      {engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.2f), engine::MoveBy::create(0.5f, {50, -40})}),
       engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.0f), engine::MoveBy::create(0.5f, {-50, 40})})})));
}

void Tutorial::tutorial_goal_picture(const char* illustration) {
  const HudFrame f = hud_frame(layer_);
  const engine::Vec2 at{f.centre_x, f.centre_y - 100};
  if (engine::Sprite* goal = add_hud_sprite(&layer_, "goal_bg.webp", at, zorder::popup)) {
    // No member keeps this sprite. The tag is how tutorial_touch_end_proc and tutorial_end_proc
    // find it for removal.
    goal->set_tag(game_tag::tutorial_goal);
    add_hud_sprite(goal, "goal_character.webp", {150, 170}, 1);
  }
  const std::string name = illustration;
  tutorial_spine_ = engine::SkeletonAnimation::create_with_json_file(name + ".json", name + ".atlas");
  if (!tutorial_spine_) return;
  tutorial_spine_->set_position(at);
  layer_.add_child(tutorial_spine_, zorder::raised_front);
  tutorial_spine_->set_animation(0, "animation", true);
}

void Tutorial::tutorial_booster_unlock(int item) {
  tutorial_show_box(static_cast<uint8_t>(kFirstBoosterText + item));
  if (!tutorial_box_) return;
  const engine::Vec2 zone_at{90, 90};
  if (engine::Sprite* zone = add_hud_sprite(tutorial_box_, "item_zone.webp", zone_at, 1)) {
    add_hud_sprite(zone, Boosters::item_picture(item), {56, 56}, 0);
    const int count = ex_nItem[item];
    if (count >= 1) {
      // Two digits are drawn in every case, so 7 shows as 0 and 7, and 150 is capped to 9 and 9. A
      // count of 0 takes the plus sign below.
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
  // The burst is a child of the layer and not of the box, so the zone's place is converted: half
  // of the 700 x 180 box is taken off its centre, then (90, 90) is added.
  const engine::Vec2 box_origin = tutorial_box_->position() - engine::Vec2{350, 90};
  burst->set_position(box_origin + zone_at);
  layer_.add_child(burst, zorder::raised_front);
  burst->set_animation(0, "animation", false);
  tutorial_extra_ = burst;
}

// ---- Raised cells ----

void Tutorial::tutorial_raise(int8_t x, int8_t y) {
  GridObjSprite* o = on_board(x, y) ? layer_.board().obj_grid()[x][y] : nullptr;
  // An object already raised is skipped, since a second pass would overwrite the z-order saved in
  // aux_value with the raised one, and tutorial_lower could not put it back.
  if (!o || o->local_z_order() > zorder::dim) return;
  o->aux_value = o->local_z_order();
  layer_.reorder_child(o, zorder::raised);
}

void Tutorial::tutorial_lower(int8_t x, int8_t y) {
  GridObjSprite* o = on_board(x, y) ? layer_.board().obj_grid()[x][y] : nullptr;
  // An object that isn't raised has no saved z-order in aux_value, so it must not be reordered
  // from it.
  if (!o || o->local_z_order() <= zorder::dim) return;
  layer_.reorder_child(o, o->aux_value);
  o->aux_value = 0;
}

void Tutorial::tutorial_lower_all() {
  // Walks the whole grid instead of a step's cell list, so a raised object is found in whatever
  // cell it now occupies.
  for (int8_t x = 0; x < kCols; ++x)
    for (int8_t y = kFirstRow; y <= kLastRow; ++y) tutorial_lower(x, y);
}

// ---- The follow-up hints and the end ----

void Tutorial::cb_tutorialTimer(float) {
  // Runs 0.8 s after the tap that hid the previous hint, and brings back the dim layer and box
  // before the step chooses what to show.
  layer_.hud().dim_layer()->set_visible(true);
  tutorial_wait_ = 0;
  if (tutorial_box_) tutorial_box_->set_visible(true);
  const HudFrame f = hud_frame(layer_);
  if (tutorial_step_ == tutorial::missile) {
    tutorial_show_box(kTextTapIt);
    // The first missile from the left, of either direction, is the one lifted. The row was lowered
    // when the tap stood, so this missile becomes the tappable object.
    for (auto [x, y] : kMissileCells) {
      GridObjSprite* o = layer_.board().obj_grid()[x][y];
      if (!o || (o->kind != kind::row_missile && o->kind != kind::column_missile)) continue;
      tutorial_raise(x, y);
      tutorial_point(tutorial_finger_, o->position() + engine::Vec2{50, -50});
      layer_.refresh_input();
      return;
    }
    // No missile came of the group: nothing is left to point at, and play goes on.
    tutorial_end_proc();
    return;
  }
  if (tutorial_step_ == tutorial::intro && tutorial_sub_ == 2) {
    for (auto [x, y] : kIntroRowCells) tutorial_raise(x, y);
    // This hint has no sentence of its own, so the box shown again above is hidden and only the
    // cells and finger guide the player.
    if (tutorial_box_) tutorial_box_->set_visible(false);
    tutorial_point(tutorial_finger_, {f.centre_x + 70, f.centre_y - 307});
  } else if (tutorial_step_ == tutorial::intro && tutorial_sub_ == 4) {
    // The digits go one level above their panel so that it doesn't cover them. tutorial_lower_all
    // handles board objects only; tutorial_touch_end_proc returns these HUD pieces to their
    // levels.
    if (layer_.hud().moves_panel()) layer_.reorder_child(layer_.hud().moves_panel(), zorder::raised);
    for (engine::Sprite* digit : layer_.hud().move_digits())
      if (digit) layer_.reorder_child(digit, zorder::raised_front);
    tutorial_show_box(kTextMovesLeft);
    tutorial_point(tutorial_finger_, {f.centre_x + 260, f.centre_y + 350});
  }
  layer_.refresh_input();
}

void Tutorial::tutorial_end_proc() {
  tutorial_step_ = tutorial::none;
  tutorial_text_index_ = 0xFF;
  tutorial_wait_ = 0;
  tutorial_intro_wait_ = 0;
  // A hint timer still pending would otherwise fire after the end and darken the screen again.
  layer_.unschedule(kTimerKey);
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(false);
  // Goes through the addresses of the members so that each pointer is cleared along with its
  // sprite. Null entries are passed over, as most steps use one finger or none.
  for (engine::Sprite** finger : {&tutorial_finger_, &tutorial_fingers_[0], &tutorial_fingers_[1]}) {
    if (!*finger) continue;
    (*finger)->stop_all_actions();
    (*finger)->remove_from_parent();
    *finger = nullptr;
  }
  // The label and the booster's picture are children of the box and leave with it, so the label's
  // pointer only needs clearing. The burst hangs on the layer and is removed separately.
  if (tutorial_box_) tutorial_box_->remove_from_parent();
  tutorial_box_ = nullptr;
  tutorial_text_ = nullptr;
  if (tutorial_extra_) tutorial_extra_->remove_from_parent();
  tutorial_extra_ = nullptr;
  layer_.remove_child_by_tag(game_tag::tutorial_goal);
  if (tutorial_spine_) {
    tutorial_spine_->clear_tracks();
    tutorial_spine_->remove_from_parent();
  }
  tutorial_spine_ = nullptr;
  // Whatever a step left lifted goes back to where it was.
  tutorial_lower_all();
  // Comes last, once the step is cleared and the cells are lowered, so that input is worked out
  // from the finished state.
  layer_.refresh_input();
}
