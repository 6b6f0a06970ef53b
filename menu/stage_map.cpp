// The stage map: a scroll view over the zig-zag path of 5000 stages, of which
// ten rows (50 stages) exist as nodes. The window follows the scroll one row
// per frame, re-using the nodes whose kind is unchanged.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/director.h"
#include "hud/digits.h"
#include "menu/menu_layer.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

// The x of a stage by index % 10: five to the right, then five back, so indexes 4 and 5 share x
// 630, one above the other.
constexpr float kColumn[10] = {90, 225, 360, 495, 630, 630, 495, 360, 225, 90};
constexpr int kDigitTag = 9000;  // 9000 + k: digit k of a stage number
constexpr float kDigitY = 72.5f;
constexpr float kDigitPitch = 23;  // the figures' ink is about 20 px wide: a font's spacing, not a column's
// Half the 135 between two columns.
constexpr float kPathHalf = 67.5f;
constexpr int kLastWindowFirst = kStageCount - kMapWindow;  // 4950
constexpr float kMapCheckDistance = 5000;
constexpr uint8_t kRestFrames = 30;

// The name insert_slot_arr() gives a path piece, and finds it by when the piece must go: stage 7
// gives "0007".
std::string path_name(int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "%.4d", stage);
  return name;
}

// A code out of range counts as locked, so build_slot() works with known kinds only.
int8_t stage_kind(int index) {
  const int8_t code = ex_cProb[index];
  return code < 0 || code > kProbLocked ? kProbLocked : code;
}

}  // namespace

// Indexes count from 0: index 12 is column 2 of the third row, at x 360 and y 400.
float stage_map_x(int index) { return kColumn[index % 10]; }
float stage_map_y(int index) { return static_cast<float>((index / 5) * 160 + 80); }

const char* stage_node_picture(int8_t code) {
  static const char* const kPictures[6] = {"stage_clear0.webp", "stage_clear1.webp", "stage_clear2.webp",
                                           "stage_clear3.webp", "stage_unlock.webp", "stage_lock.webp"};
  return kPictures[code < 0 || code > 5 ? 5 : code];
}

// Returns the start of a row, four rows below the one holding the first locked stage: 27 gives 27
// - 20 - 2 = 5, a window of 5..54. It must be a multiple of 5, since the window later moves by
// whole rows.
int16_t map_window_first(int first_locked) {
  if (first_locked < 20) return 0;
  if (first_locked >= 4981) return kLastWindowFirst;
  const int start = first_locked - 20 - (first_locked - 20) % 5;
  // Near the end the window would reach past the last stage; it stops at the last fifty.
  return static_cast<int16_t>(start > kLastWindowFirst ? kLastWindowFirst : start);
}

// Offset 0 shows the bottom of the map, top_aligned its top end. In between, each row of five
// changes the offset by 160: stages 4980..4984 rest 160 short of the top, 4975..4979 rest 320
// short.
float map_home_scroll_y(int current) {
  const float top_aligned = kMapViewHeight - kMapHeight;
  if (current < 19) return 0;
  if (current < 4985) return top_aligned + static_cast<float>(((4984 - current) / 5) * 160 + 160);
  return top_aligned;
}

void MenuLayer::build_map() {
  map_view = engine::ScrollView::create({kMapWidth, kMapViewHeight});
  map_view->set_position(ox, oy + kMapBottom);
  map_view->set_direction(engine::ScrollDirection::vertical);
  map_view->set_container_size({kMapWidth, kMapHeight});
  add_child(map_view, menu_zorder::map);
  map_menu = engine::Menu::create();
  map_view->container()->add_child(map_menu, 1);
}

float MenuLayer::scroll_y() const { return map_view ? map_view->content_offset().y : 0; }

// Walks the codes up to the first locked stage; the last one passed becomes the current stage.
// Codes 0..3 are stars and add up to the result, others add nothing. With 27 stages passed,
// current_stage is 26 and stages 5..54 are built.
int MenuLayer::build_map_window() {
  int stars = 0;
  int walked = 0;
  while (walked < kStageCount && ex_cProb[walked] != kProbLocked) {
    if (ex_cProb[walked] >= 0 && ex_cProb[walked] <= 3) stars += ex_cProb[walked];
    ++walked;
  }
  current_stage = static_cast<int16_t>(walked > 0 ? walked - 1 : 0);
  slot_first = map_window_first(walked);
  slot_last = static_cast<int16_t>(slot_first + kMapWindow - 1);
  for (int i = slot_first; i <= slot_last; ++i) build_slot(i);
  return stars;
}

// Needs current_stage, so build_map_window() has to run first. last_scroll_y is set as well, or
// the next map_window_proc() would take the jump for a scroll.
void MenuLayer::set_home_position() {
  home_scroll_y = map_home_scroll_y(current_stage);
  map_view->set_content_offset({0, home_scroll_y});
  last_scroll_y = home_scroll_y;
}

void MenuLayer::build_slot(int index) {
  // Stages 50 apart share a slot, so a row coming into the window takes over the nodes of the row
  // leaving it.
  StageSlot& slot = slots[index % kMapWindow];
  const int8_t kind = stage_kind(index);
  const bool locked = kind == kProbLocked;
  const engine::Vec2 at{stage_map_x(index), stage_map_y(index)};
  // Read before slot.index is overwritten: insert_slot_arr() needs it to remove the old stage's
  // path piece.
  const int old_index = slot.index;
  if (!slot.node || slot.kind != kind) {
    if (slot.node) slot.node->remove_from_parent();
    const char* picture = stage_node_picture(kind);
    // A locked stage is a bare picture outside the menu and takes no taps; the other kinds are
    // buttons in map_menu.
    if (locked) {
      slot.node = engine::Sprite::create_with_sprite_frame_name(picture);
      if (slot.node) map_view->container()->add_child(slot.node, 1);
    } else {
      auto* normal = engine::Sprite::create_with_sprite_frame_name(picture);
      auto* pressed = engine::Sprite::create_with_sprite_frame_name(picture);
      engine::MenuItemSprite* button = nullptr;
      if (normal && pressed)
        button =
            engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* sender) { cb_button_event(sender); });
      slot.node = button;
      if (button) map_menu->add_child(button, 0);
    }
    slot.kind = kind;
  }
  slot.index = static_cast<int16_t>(index);
  if (slot.node) {
    // A re-used node still has the old stage's place, tag and number. The tag is the index that
    // cb_button_event() reads back.
    slot.node->set_position(at);
    slot.node->set_tag(index);
    insert_slot_num(slot.node, index + 1, locked);
  }
  insert_slot_arr(old_index, index, locked, at.y);
  // The chest is put in place when its stage is built, provided that stage is not cleared yet.
  if (treasure_button && index == ex_nTreasureIdx && (kind == kProbCurrent || locked)) place_treasure_on(index);
}

void MenuLayer::insert_slot_num(engine::Node* node, int number, bool locked) {
  // Four digits are enough for 5000. A re-used node still holds the old number, so its digits go
  // first.
  for (int k = 0; k < 4; ++k) node->remove_child_by_tag(kDigitTag + k);
  const std::vector<int> digits = decimal_digits(number);
  const int n = static_cast<int>(digits.size());
  const char* pattern = locked ? "map_num_off%d.webp" : "map_num_on%d.webp";
  const std::vector<float> xs = digit_row_xs(digits, kDigitPitch, 58.5f, DigitAlign::centre);
  for (int k = 0; k < n && k < 4; ++k) {
    if (engine::Sprite* digit = add_digit_sprite(node, pattern, digits[k], {xs[k], kDigitY}, 1))
      digit->set_tag(kDigitTag + k);
  }
}

void MenuLayer::insert_slot_arr(int name_to_remove, int stage, bool locked, float y) {
  engine::Node* map = map_view->container();
  // Done even when the stage stays the same, so a rebuild does not stack two pieces.
  if (name_to_remove >= 0) map->remove_child_by_name(path_name(name_to_remove));
  // Index 4999 is the last stage: no path leads on from it.
  if (stage > kStageCount - 2) return;
  engine::Sprite* piece =
      engine::Sprite::create_with_sprite_frame_name(locked ? "map_way_off1.webp" : "map_way_on1.webp");
  if (!piece) return;
  const int column = stage % 10;
  const float x = kColumn[column];
  // The piece lies midway to the next stage: to the right in columns 0..3, upward at the row ends
  // 4 and 9, to the left in 5..8. Index 12 gives 360 + 67.5 = 427.5, halfway to 495.
  if (column <= 3) {
    piece->set_position(x + kPathHalf, y);
    piece->set_rotation(90);
  } else if (column == 4 || column == 9) {
    piece->set_position(x, y + 80);
  } else {
    piece->set_position(x - kPathHalf, y);
    piece->set_rotation(-90);
  }
  map->add_child(piece, 0, path_name(stage));
}

void MenuLayer::shift_window_up() {
  // slot_first must keep its old value during the loop. From 5..54 this builds 55..59 in the slots
  // of 5..9 and leaves the window at 10..59.
  for (int i = slot_first; i < slot_first + 5; ++i) build_slot(i + kMapWindow);
  slot_first = static_cast<int16_t>(slot_first + 5);
  slot_last = static_cast<int16_t>(slot_last + 5);
}

void MenuLayer::shift_window_down() {
  // The caller shifts down only while slot_first is above 4, so no index falls below 0.
  for (int i = slot_last - 4; i <= slot_last; ++i) build_slot(i - kMapWindow);
  slot_first = static_cast<int16_t>(slot_first - 5);
  slot_last = static_cast<int16_t>(slot_last - 5);
}

void MenuLayer::map_window_proc() {
  const float y = scroll_y();
  // Rows scrolled past the lower edge; a pull below the first row (a bounce, an overscroll) is none.
  const int rows_below = y + 80 < 0 ? static_cast<int>(-(y + 80) / kMapRowHeight) : 0;
  // The window catches up with the view by as many rows as it lags, whatever the speed of the scroll.
  while (slot_last < kStageCount - 5 && stage_map_y(slot_first) <= rows_below * 160.0f - 320 + 80) shift_window_up();
  while (slot_first > 4 && stage_map_y(slot_last) >= rows_below * 160.0f + 1280 + 80) shift_window_down();
  // A scroll hides map_check and arms it through map_moved. It returns once the map has rested for
  // more than 30 frames far enough from home, and then stays disarmed until the next scroll.
  if (y != last_scroll_y) {
    idle_frames = 0;
    map_moved = true;
    if (map_check) map_check->set_visible(false);
  } else if (map_moved && map_check && !map_check->is_visible()) {
    if (++idle_frames > kRestFrames) {
      idle_frames = 0;
      // Measured in scroll units: 5000 is a little over 31 rows of 160.
      if (std::fabs(last_scroll_y - home_scroll_y) > kMapCheckDistance) {
        map_check->set_visible(true);
        map_moved = false;
      }
    }
  }
  last_scroll_y = y;
}

void MenuLayer::set_scroll_init() {
  map_view->set_content_offset({0, home_scroll_y});
  last_scroll_y = home_scroll_y;
  if (map_check) map_check->set_visible(false);
  // This takes the stage nodes, the menu and the chest with it, so the slots and chest pointers
  // are cleared before build_slot() could re-use them.
  map_view->container()->remove_all_children();
  treasure_button = nullptr;
  treasure_label = nullptr;
  for (StageSlot& slot : slots) slot = StageSlot{};
  map_menu = engine::Menu::create();
  map_view->container()->add_child(map_menu, 1);
  // The chest needs the new map_menu to be added to, and must exist before build_map_window(),
  // whose build_slot() calls place and show it.
  if (ex_nTreasureIdx != 0) create_treasure_button(false);
  build_map_window();
}

void MenuLayer::cb_button_event(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node || exiting) return;
  // The chest is known by what it is: its tag (3000 + its stage) is also the tag of stages 3001 and above.
  if (treasure_button && node == treasure_button) {
    cb_treasure_touched();
    return;
  }
  const int tag = node->tag();
  // The range is checked before the tag is used as an index into ex_cProb.
  if (tag < 0 || tag >= kStageCount || ex_cProb[tag] == kProbLocked) return;
  stopEffect();
  playEffect("snd/1.ogg");
  ex_cPlaytype = play_type::stage;
  ex_nProbIdx = static_cast<int16_t>(tag);
  note_stage_started();
  start_game_scene();
}
