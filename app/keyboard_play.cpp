#include "app/keyboard_play.h"

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "engine/director.h"
#include "engine/focus_navigator.h"
#include "engine/menu.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"
#include "state/codes.h"
#include "state/globals.h"

namespace {

constexpr const char* kFocusRing = "ui/focus_ring.png";

// An item counts as shown only if it and each of its ancestors are visible, because hiding a
// parent leaves the child's own flag set.
bool shown(const engine::Node* node) {
  for (; node; node = node->parent())
    if (!node->is_visible()) return false;
  return true;
}

// Searches depth first. A matching item that is hidden or disabled does not end the search, so a
// later item with the same tag can still be found.
engine::MenuItem* pressable_item(engine::Node& node, int tag) {
  for (engine::Node* child : node.children()) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->tag() == tag && item->is_enabled()) {
      auto* menu = dynamic_cast<engine::Menu*>(item->parent());
      if (shown(item) && (!menu || menu->is_enabled())) return item;
    }
    if (auto* found = pressable_item(*child, tag)) return found;
  }
  return nullptr;
}

// Presses the game layer's button with one of these tags, as a finger would.
bool press_game_button(std::initializer_list<int> tags) {
  GameLayer* layer = running_game_layer();
  if (!layer) return false;
  for (int tag : tags) {
    if (engine::MenuItem* item = pressable_item(*layer, tag)) {
      item->activate();
      return true;
    }
  }
  return false;
}

// The cells of the board while it takes a player's taps.
void board_cells(std::vector<engine::FocusNavigator::Target>& out) {
  GameLayer* layer = running_game_layer();
  if (!layer || ex_cPopup != popup_id::none || !layer->popups().touch_listener() ||
      !layer->popups().touch_listener()->is_enabled())
    return;
  // While the automatic player taps, the board is not the player's to point at.
  if (layer->auto_player().auto_on() == 1) return;
  const bool tutorial = layer->tutorial().tutorial_running();
  if (tutorial && layer->tutorial().tutorial_touch_begin_proc()) {
    // A box any touch puts away: the ring goes round the box, not over its picture.
    engine::Node* box = layer->tutorial().tutorial_box();
    if (!box || !box->is_visible()) return;
    const engine::Size size = box->content_size();
    out.push_back({box->convert_to_world_space({size.width / 2, size.height / 2}), size, nullptr});
    return;
  }
  const engine::Vec2 origin = engine::Director::instance().visible_origin();
  for (int x = 0; x < kCols; ++x)
    for (int y = 1; y <= 9; ++y) {
      if (!layer->board().obj_grid()[x][y]) continue;
      // A guided tap: only the cells the tutorial lifted.
      if (tutorial && !layer->tutorial().tutorial_tap_allowed(layer->board().obj_grid()[x][y])) continue;
      out.push_back(
          {cell_centre_at(origin, x, y), {static_cast<float>(kCellSize), static_cast<float>(kCellSize)}, nullptr});
    }
}

// A booster's number key: its button, or where a locked one opens.
bool booster_key(int item) {
  if (press_game_button({game_tag::first_booster + item})) return true;
  GameLayer* layer = running_game_layer();
  return layer && layer->boosters().answer_locked_booster(item);
}

bool shortcut(engine::KeyCode key) {
  switch (key) {
    case engine::KeyCode::digit1:
      return booster_key(0);
    case engine::KeyCode::digit2:
      return booster_key(1);
    case engine::KeyCode::digit3:
      return booster_key(2);
    case engine::KeyCode::digit4:
      return booster_key(3);
    case engine::KeyCode::digit5:
      return booster_key(4);
    case engine::KeyCode::letter_p:
      return press_game_button({game_tag::pause});
    case engine::KeyCode::letter_a: {
      if (press_game_button({game_tag::auto_play_on, game_tag::auto_play_off})) return true;
      // A tutorial keeps the HUD's buttons off; the switch puts it away and starts.
      GameLayer* layer = running_game_layer();
      return layer && layer->auto_player().auto_on_over_tutorial();
    }
    default:
      return false;
  }
}

}  // namespace

void install_keyboard_play() {
  auto& navigator = engine::FocusNavigator::instance();
  navigator.set_extra_targets(board_cells);
  navigator.set_shortcuts(shortcut);
  navigator.install(kFocusRing);
}

void uninstall_keyboard_play() { engine::FocusNavigator::instance().uninstall(); }
