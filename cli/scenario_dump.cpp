#include "cli/scenario_dump.h"

#include <cmath>

#include "board/game_layer.h"
#include "screens/lucky_spin.h"
#include "screens/popups/game_popup.h"
#include "state/globals.h"

namespace {

using Json = nlohmann::ordered_json;

// One value of each cell's object, 0 for an empty cell.
template <typename Field>
Json per_cell(const GameLayer& layer, Field field) {
  Json columns = Json::array();
  for (int x = 0; x < kCols; ++x) {
    Json rows = Json::array();
    for (int y = 0; y < kRowsWithEdges; ++y) {
      const GridObjSprite* o = layer.obj_grid[x][y];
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
    for (int y = 0; y < kRowsWithEdges; ++y) rows.push_back(y >= 1 && y <= 9 && layer.bubble_grid[9 * x + y] ? 1 : 0);
    columns.push_back(std::move(rows));
  }
  return columns;
}

Json layout(const GameLayer& layer) {
  Json columns = Json::array();
  for (int x = 0; x < kCols; ++x) {
    Json rows = Json::array();
    for (int y = 0; y < kRowsWithEdges; ++y) rows.push_back(static_cast<int>(layer.layout[x][y]));
    columns.push_back(std::move(rows));
  }
  return columns;
}

Json groups(const GameLayer& layer) {
  Json list = Json::array();
  for (const auto& group : layer.group_list) {
    Json keys = Json::array();
    for (int8_t key : group) keys.push_back(static_cast<int>(key));
    list.push_back(std::move(keys));
  }
  return list;
}

// Cell keys of the board objects a tutorial lifted above the dim layer.
Json raised(const GameLayer& layer) {
  Json keys = Json::array();
  for (int x = 0; x < kCols; ++x)
    for (int y = 0; y < kRowsWithEdges; ++y)
      if (const GridObjSprite* o = layer.obj_grid[x][y]; o && o->local_z_order() > zorder::dim)
        keys.push_back(cell_key(x, y));
  return keys;
}

// The entry the tutorial box shows; 255 while no box is shown.
int tutorial_text(const GameLayer& layer) {
  const bool shown = layer.tutorial_box && layer.tutorial_box->is_visible() && layer.tutorial_text;
  return shown ? layer.tutorial_text_index : 255;
}

template <typename T, size_t N>
Json numbers(const T (&values)[N], size_t count = N) {
  Json list = Json::array();
  for (size_t i = 0; i < count && i < N; ++i) list.push_back(static_cast<int>(values[i]));
  return list;
}

// The popup on screen (the result included): its identifier, the tags of its
// visible buttons and whether its menu takes presses; null when none is open.
Json open_popup(const GameLayer& layer) {
  const engine::Node* popup = layer.open_popup();
  if (!popup || !popup->is_visible()) return nullptr;
  Json p;
  p["id"] = static_cast<int>(ex_cPopup);
  p["buttons"] = visible_button_tags(*popup);
  p["enabled"] = popup_menu_enabled(*popup);
  return p;
}

}  // namespace

Json dump_state(const GameLayer* layer, int64_t frames) {
  Json j;
  auto board = [&](const char* key, auto value) { j[key] = layer ? Json(value()) : Json(nullptr); };
  board("game_state", [&] { return static_cast<int>(layer->game_state); });
  board("moves_left", [&] { return static_cast<int>(layer->moves_left); });
  board("goal_left", [&] { return static_cast<int>(layer->goal_left); });
  board("goal_type", [&] { return static_cast<int>(layer->goal_type); });
  board("score", [&] { return static_cast<int>(layer->score); });
  board("stars_earned", [&] { return static_cast<int>(layer->stars_earned); });
  board("target_score", [&] { return static_cast<int>(layer->target_score); });
  j["ex_cPopup"] = static_cast<int>(ex_cPopup);
  board("shuffle_state", [&] { return static_cast<int>(layer->shuffle_state); });
  // A signed byte holding -1 for none; shown as the byte 255.
  board("special_key", [&] { return static_cast<int>(static_cast<uint8_t>(layer->special_key)); });
  board("ice_count", [&] { return static_cast<int>(layer->ice_count); });
  board("active_item", [&] { return static_cast<int>(static_cast<uint8_t>(layer->active_item)); });
  board("hint_list", [&] {
    Json keys = Json::array();
    for (int8_t key : layer->hint_list) keys.push_back(static_cast<int>(key));
    return keys;
  });
  board("hint_counter", [&] { return static_cast<int>(layer->hint_counter); });
  board("drill_active", [&] { return static_cast<int>(layer->drill_active); });
  j["frames"] = frames;
  board("kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.kind; }); });
  board("sub_kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.sub_kind; }); });
  board("overlay_kind", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.overlay_kind; }); });
  board("obj_param", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.obj_param; }); });
  board("move_state", [&] { return per_cell(*layer, [](const GridObjSprite& o) { return o.move_state; }); });
  board("bubble", [&] { return bubbles(*layer); });
  board("layout", [&] { return layout(*layer); });
  board("group_list", [&] { return groups(*layer); });
  board("chr_state", [&] { return numbers(layer->chr_state); });
  board("chr_column", [&] { return numbers(layer->chr_column); });
  board("auto_on", [&] { return static_cast<int>(layer->auto_on); });
  board("ai_phase", [&] { return static_cast<int>(layer->ai_phase); });
  board("ai_target_kind", [&] { return static_cast<int>(layer->ai_target_kind); });
  board("touch_x", [&] { return static_cast<int>(layer->touch_x); });
  board("touch_y", [&] { return static_cast<int>(layer->touch_y); });
  board("turns", [&] { return static_cast<int>(layer->turns); });
  auto seconds = [](float s) { return std::round(static_cast<double>(s) * 1000) / 1000; };
  board("versus_time", [&] { return seconds(layer->versus_time); });
  board("versus_idle", [&] { return seconds(layer->versus_idle); });
  board("gauge_blink", [&] { return static_cast<int>(layer->gauge_blink); });
  board("opp_score", [&] { return static_cast<int>(layer->opp_score); });
  board("last_message", [&] { return static_cast<int>(layer->last_versus_code); });
  board("tutorial_step", [&] { return static_cast<int>(layer->tutorial_step); });
  board("tutorial_sub", [&] { return static_cast<int>(layer->tutorial_sub); });
  board("raised", [&] { return raised(*layer); });
  board("tutorial_text", [&] { return tutorial_text(*layer); });
  // The line under the goal counter; null for a goal without one.
  board("goal_wording", [&] {
    const std::string text = layer->goal_wording_text();
    return text.empty() ? Json(nullptr) : Json(text);
  });
  j["ex_nGold"] = ex_nGold;
  j["ex_nItem"] = numbers(ex_nItem);
  j["ex_nProbIdx"] = ex_nProbIdx;
  j["ex_cPlaytype"] = static_cast<int>(ex_cPlaytype);
  j["ex_cEtcProbIdx"] = static_cast<int>(ex_cEtcProbIdx);
  j["ex_cProb"] = numbers(ex_cProb, 60);
  board("popup", [&] { return open_popup(*layer); });
  board("continue_discount", [&] { return static_cast<int>(layer->continue_discount); });
  board("stars_shown", [&] { return static_cast<int>(layer->stars_shown); });
  j["ex_cInfo"] = numbers(ex_cInfo);
  j["ex_nArcdScore"] = ex_nArcdScore;
  j["ex_cTreasureStar"] = static_cast<int>(ex_cTreasureStar);
  j["ex_nTreasureIdx"] = static_cast<int>(ex_nTreasureIdx);
  j["ex_lTreasureTime"] = ex_lTreasureTime;
  j["ex_lSpinTime"] = ex_lSpinTime;
  board("spin_prize", [&] { return static_cast<int>(layer->spin ? layer->spin->spin_prize : kSpinNoPrize); });
  j["scene"] = layer ? Json("game") : Json(nullptr);
  return j;
}
