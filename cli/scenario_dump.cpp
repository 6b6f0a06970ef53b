/*
 * Builds one JSON object describing a running game: the board's grids, the turn, popups, input
 * state, versus and tutorial values, the ex_ globals and the progress file on disk. dump_state is
 * the entry point, and the helpers above it each shape one part. Keys that need a GameLayer are
 * set through a small lambda that writes null when there is no layer, so the set of keys stays the
 * same in both cases. The game is only read, and nothing is kept between calls.
 */
#include "cli/scenario_dump.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/invariants.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "engine/file_utils.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/lucky_spin.h"
#include "screens/popups/game_popup.h"
#include "screens/popups/popups.h"
#include "screens/popups/result_popup.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace {

using Json = nlohmann::ordered_json;

// One value of each cell's object, 0 for an empty cell.
template <typename Field>
Json per_cell(const GameLayer& layer, Field field) {
  // The outer list is the columns and the inner one the rows, so a reader indexes it as [x][y],
  // like obj_grid. An object whose field is 0 looks the same as an empty cell.
  Json columns = Json::array();
  for (int x = 0; x < kCols; ++x) {
    Json rows = Json::array();
    for (int y = 0; y < kRowsWithEdges; ++y) {
      const GridObjSprite* o = layer.board().obj_grid()[x][y];
      rows.push_back(o ? static_cast<int>(field(*o)) : 0);
    }
    columns.push_back(std::move(rows));
  }
  return columns;
}

Json bubbles(const GameLayer& layer) {
  Json columns = Json::array();
  for (int x = 0; x < kCols; ++x) {
    Json rows = Json::array();
    // The bubble grid is flat, with rows 1..9 of a column at 9 * x + y: column 2, row 3 is entry
    // 21. The edge rows have no entry of their own, as column 1, row 0 would land on 9, which is
    // column 0, row 9; the range test writes 0 for them instead.
    for (int y = 0; y < kRowsWithEdges; ++y)
      rows.push_back(y >= 1 && y <= 9 && layer.board().bubble_grid()[9 * x + y] ? 1 : 0);
    columns.push_back(std::move(rows));
  }
  return columns;
}

Json layout(const GameLayer& layer) {
  Json columns = Json::array();
  for (int x = 0; x < kCols; ++x) {
    Json rows = Json::array();
    for (int y = 0; y < kRowsWithEdges; ++y) rows.push_back(static_cast<int>(layer.board().layout()[x][y]));
    columns.push_back(std::move(rows));
  }
  return columns;
}

// Keeps the order of the groups and of the keys within them, so two dumps compare equal only if
// the lists match in order too.
Json groups(const GameLayer& layer) {
  Json list = Json::array();
  for (const auto& group : layer.board().group_list()) {
    Json keys = Json::array();
    for (int8_t key : group) keys.push_back(static_cast<int>(key));
    list.push_back(std::move(keys));
  }
  return list;
}

// Cell keys of the board objects a tutorial lifted above the dim layer.
Json raised(const GameLayer& layer) {
  // Keys are listed column by column, rows ascending within a column. An object exactly at the dim
  // layer's order is not counted as raised.
  Json keys = Json::array();
  for (int x = 0; x < kCols; ++x)
    for (int y = 0; y < kRowsWithEdges; ++y)
      if (const GridObjSprite* o = layer.board().obj_grid()[x][y]; o && o->local_z_order() > zorder::dim)
        keys.push_back(cell_key(x, y));
  return keys;
}

// The entry the tutorial box shows; 255 while no box is shown.
int tutorial_text(const GameLayer& layer) {
  // The box must exist and be visible and its text must exist; otherwise the stored index is
  // ignored, even if it still holds an earlier entry.
  const bool shown = layer.tutorial().tutorial_box() && layer.tutorial().tutorial_box()->is_visible() &&
                     layer.tutorial().tutorial_text();
  return shown ? layer.tutorial().tutorial_text_index() : 255;
}

template <typename T, size_t N>
Json numbers(const T (&values)[N], size_t count = N) {
  // Stops at the shorter of count and the array's length, so a request for 60 values cannot run
  // past a smaller array.
  Json list = Json::array();
  for (size_t i = 0; i < count && i < N; ++i) list.push_back(static_cast<int>(values[i]));
  return list;
}

// The popup on screen (the result included): its identifier, the tags of its
// visible buttons and whether its menu takes presses; null when none is open.
Json open_popup(const GameLayer& layer) {
  // The id comes from ex_cPopup, not from the popup found, so a mismatch between the two shows
  // only when this is compared with popups_shown.
  const engine::Node* popup = layer.popups().open_popup();
  if (!popup || !popup->is_visible()) return nullptr;
  Json p;
  p["id"] = static_cast<int>(ex_cPopup);
  p["buttons"] = visible_button_tags(*popup);
  p["enabled"] = popup_menu_enabled(*popup);
  return p;
}

// What the screen takes now, as its listeners and HUD menu stand.
Json input_state(const GameLayer& layer) {
  // A listener or menu that does not exist is reported as false, the same as a disabled one.
  Json in;
  in["touch"] = layer.popups().touch_listener() && layer.popups().touch_listener()->is_enabled();
  in["keys"] = layer.popups().key_listener() && layer.popups().key_listener()->is_enabled();
  in["hud"] = layer.hud().hud_menu() && layer.hud().hud_menu()->is_enabled();
  return in;
}

// Follows the parents to the root, because a node whose own flag is set is still unseen under a
// hidden ancestor. Null counts as not shown.
bool shown_on_screen(const engine::Node* node) {
  if (!node) return false;
  for (; node; node = node->parent())
    if (!node->is_visible()) return false;
  return true;
}

// The identifiers of every popup visible on the screen, whatever ex_cPopup says.
Json popups_shown(const GameLayer& layer) {
  // One id is reported per popup, so a popup with two uses needs a choice: the purchase popup is
  // told apart by itembuy_type() and the review popup by ex_cPopup. The versus popup is listed as
  // versus_waiting in both of its uses.
  Json ids = Json::array();
  const std::pair<const engine::Node*, int> popups[] = {
      {layer.popups().shop_popup(), popup_id::shop},
      {layer.popups().spin() ? layer.popups().spin()->popup() : nullptr, popup_id::lucky_spin},
      {layer.popups().pause_popup(), popup_id::pause},
      {layer.popups().exit_popup(), popup_id::exit_confirm},
      {layer.popups().itembuy_popup(),
       layer.popups().itembuy_type() == game_tag::buy_moves ? popup_id::move_purchase : popup_id::item_purchase},
      {layer.popups().result_popup(), popup_id::result},
      {layer.versus().versus_popup(), popup_id::versus_waiting},
      {layer.popups().nogold_popup(), popup_id::no_gold},
      {layer.popups().review_popup(),
       ex_cPopup == popup_id::second_review ? popup_id::second_review : popup_id::first_review}};
  for (const auto& [node, id] : popups)
    if (shown_on_screen(node)) ids.push_back(id);
  return ids;
}

// The progress file as written in the data folder (the first 60 stages), null when there is none.
Json saved_progress() {
  const std::string path = (std::filesystem::path(engine::FileUtils::instance().writable_path()) / kProbFile).string();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A missing file gives null, while an empty one gives an empty list.
  if (!f) return nullptr;
  uint8_t bytes[60] = {};
  const size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  Json list = Json::array();
  // Only the n bytes really read are listed, so a file of 20 bytes gives 20 entries. The cast
  // restores the sign: a byte of 255 appears as -1.
  for (size_t i = 0; i < n; ++i) list.push_back(static_cast<int>(static_cast<int8_t>(bytes[i])));
  return list;
}

}  // namespace

// The layer may be null; the globals, the frame count and the saved progress are still written
// then. Keys appear in the order they are assigned, as ordered_json keeps insertion order.
Json dump_state(const GameLayer* layer, int64_t frames) {
  Json j;
  // The value is passed as a function and called only when a layer exists. The lambdas below
  // dereference the layer, so computing their values directly would crash on null.
  auto board = [&](const char* key, auto value) { j[key] = layer ? Json(value()) : Json(nullptr); };
  board("game_state", [&] { return static_cast<int>(layer->turn().game_state()); });
  board("moves_left", [&] { return static_cast<int>(layer->score_goals().moves_left()); });
  board("goal_left", [&] { return static_cast<int>(layer->score_goals().goal_left()); });
  board("goal_type", [&] { return static_cast<int>(layer->board().goal_type()); });
  board("score", [&] { return static_cast<int>(layer->score_goals().score()); });
  board("stars_earned", [&] { return static_cast<int>(layer->score_goals().stars_earned()); });
  board("target_score", [&] { return static_cast<int>(layer->score_goals().target_score()); });
  j["ex_cPopup"] = static_cast<int>(ex_cPopup);
  board("shuffle_state", [&] { return static_cast<int>(layer->hint_shuffle().shuffle_state()); });
  // A signed byte holding -1 for none; shown as the byte 255.
  board("special_key", [&] { return static_cast<int>(static_cast<uint8_t>(layer->board().special_key())); });
  board("ice_count", [&] { return static_cast<int>(layer->board().ice_count()); });
  // The cast to uint8_t shows -1 as 255, whereas the keys of hint_list below keep their sign.
  board("active_item", [&] { return static_cast<int>(static_cast<uint8_t>(layer->boosters().active_item())); });
  board("hint_list", [&] {
    Json keys = Json::array();
    for (int8_t key : layer->hint_shuffle().hint_list()) keys.push_back(static_cast<int>(key));
    return keys;
  });
  board("hint_counter", [&] { return static_cast<int>(layer->hint_shuffle().hint_counter()); });
  board("drill_active", [&] { return static_cast<int>(layer->boosters().drill_active()); });
  j["frames"] = frames;
  // The five grids share per_cell and differ only in the field the lambda picks.
  board("kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.kind; }); });
  board("sub_kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.sub_kind; }); });
  board("overlay_kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.overlay_kind; }); });
  board("obj_param", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.obj_param; }); });
  board("move_state", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.move_state; }); });
  board("bubble", [&] { return bubbles(*layer); });
  board("layout", [&] { return layout(*layer); });
  board("group_list", [&] { return groups(*layer); });
  board("chr_state", [&] { return numbers(layer->board().chr_state()); });
  board("chr_column", [&] { return numbers(layer->board().chr_column()); });
  board("auto_on", [&] { return static_cast<int>(layer->auto_player().auto_on()); });
  board("ai_phase", [&] { return static_cast<int>(layer->auto_player().ai_phase()); });
  board("ai_target_kind", [&] { return static_cast<int>(layer->auto_player().ai_target_kind()); });
  board("touch_x", [&] { return static_cast<int>(layer->board().touch_x()); });
  board("touch_y", [&] { return static_cast<int>(layer->board().touch_y()); });
  board("turns", [&] { return static_cast<int>(layer->board().turns()); });
  // Rounds to thousandths in double, so 12.3456 is written as 12.346 and a float such as 0.1 does
  // not show the stray digits it gains when widened.
  auto seconds = [](float s) { return std::round(static_cast<double>(s) * 1000) / 1000; };
  board("versus_time", [&] { return seconds(layer->versus().versus_time()); });
  board("versus_idle", [&] { return seconds(layer->versus().versus_idle()); });
  board("gauge_blink", [&] { return static_cast<int>(layer->hud().gauge_blink()); });
  board("opp_score", [&] { return static_cast<int>(layer->versus().opp_score()); });
  board("last_message", [&] { return static_cast<int>(layer->versus().last_versus_code()); });
  board("tutorial_step", [&] { return static_cast<int>(layer->tutorial().tutorial_step()); });
  board("tutorial_sub", [&] { return static_cast<int>(layer->tutorial().tutorial_sub()); });
  board("raised", [&] { return raised(*layer); });
  board("tutorial_text", [&] { return tutorial_text(*layer); });
  // The line under the goal counter; null for a goal without one.
  board("goal_wording", [&] {
    const std::string text = layer->hud().goal_wording_text();
    return text.empty() ? Json(nullptr) : Json(text);
  });
  j["ex_nGold"] = ex_nGold;
  j["ex_nItem"] = numbers(ex_nItem);
  j["ex_nProbIdx"] = ex_nProbIdx;
  j["ex_cPlaytype"] = static_cast<int>(ex_cPlaytype);
  j["ex_cEtcProbIdx"] = static_cast<int>(ex_cEtcProbIdx);
  j["ex_cProb"] = numbers(ex_cProb, 60);
  board("popup", [&] { return open_popup(*layer); });
  board("continue_discount", [&] { return static_cast<int>(layer->popups().continue_discount()); });
  board("stars_shown", [&] { return static_cast<int>(layer->popups().stars_shown()); });
  j["ex_cInfo"] = numbers(ex_cInfo);
  j["ex_nArcdScore"] = ex_nArcdScore;
  j["ex_cTreasureStar"] = static_cast<int>(ex_cTreasureStar);
  j["ex_nTreasureIdx"] = static_cast<int>(ex_nTreasureIdx);
  j["ex_lTreasureTime"] = ex_lTreasureTime;
  j["ex_lSpinTime"] = ex_lSpinTime;
  // Without a wheel the value is kSpinNoPrize, the same as a wheel holding no prize; null is left
  // for a missing layer.
  board("spin_prize",
        [&] { return static_cast<int>(layer->popups().spin() ? layer->popups().spin()->spin_prize : kSpinNoPrize); });
  board("input", [&] { return input_state(*layer); });
  board("popups_shown", [&] { return popups_shown(*layer); });
  board("result_numbers", [&] {
    Json list = Json::array();
    // The list stays empty until the result popup is visible, so numbers held by a hidden popup do
    // not appear.
    if (layer->popups().result_popup() && layer->popups().result_popup()->is_visible())
      for (int64_t v : layer->popups().result_popup()->numbers()) list.push_back(v);
    return list;
  });
  board("item_explain",
        [&] { return layer->boosters().item_explain() && layer->boosters().item_explain()->is_visible(); });
  // The board's consistency, looked at only while it is at rest (a moving board is between two cells).
  board("board_at_rest", [&] { return board_at_rest(*layer); });
  // An empty string means either no faults or a board still moving; board_at_rest above tells
  // which.
  board("board_faults", [&] { return board_at_rest(*layer) ? check_board_invariants(*layer) : std::string(); });
  // Read from disk for each dump and limited to 60 stages like ex_cProb, so progress in memory and
  // progress saved can be compared entry by entry.
  j["saved_prob"] = saved_progress();
  j["scene"] = layer ? Json("game") : Json(nullptr);
  return j;
}
