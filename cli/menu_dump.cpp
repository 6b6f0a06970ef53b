/*
 * Turns the live world-map layer and the ex_ globals into one JSON snapshot, and answers two
 * narrower questions about the same layer: which popups are on screen and whether its motion has
 * ended. dump_menu_state gathers the values, using the helpers here for stage nodes, number arrays
 * and shown popups. The layer and the globals are only read and nothing is kept between calls, so
 * the functions can be called in any order. Parts of the layer may be absent, so pointers are
 * tested before use.
 */
#include "cli/menu_dump.h"

#include <algorithm>
#include <vector>

#include "menu/menu_layer.h"
#include "menu/popups/challenge_popup.h"
#include "menu/popups/exit_popup.h"
#include "menu/popups/package_popup.h"
#include "menu/popups/reward_popup.h"
#include "menu/popups/shop_popup.h"
#include "menu/popups/signin_popup.h"
#include "screens/lucky_spin.h"
#include "state/codes.h"
#include "state/globals.h"

namespace {

using Json = nlohmann::ordered_json;

// The count is capped at the array's length: asking for 60 values of a shorter array gives N
// entries instead of reading past its end.
template <typename T, size_t N>
Json numbers(const T (&values)[N], size_t count = N) {
  Json list = Json::array();
  for (size_t i = 0; i < count && i < N; ++i) list.push_back(static_cast<int64_t>(values[i]));
  return list;
}

// Skips slots without a node or with a negative index and orders the rest by index: slots holding
// 7, -1 and 5 give the pairs for 5 and 7. The pointers in held refer into menu.slots, which must
// not change until the list is built.
Json stage_nodes(const MenuLayer& menu) {
  std::vector<const MenuLayer::StageSlot*> held;
  for (const MenuLayer::StageSlot& slot : menu.slots)
    if (slot.node && slot.index >= 0) held.push_back(&slot);
  std::sort(held.begin(), held.end(), [](auto* a, auto* b) { return a->index < b->index; });
  Json list = Json::array();
  for (const MenuLayer::StageSlot* slot : held)
    list.push_back(Json::array({slot->index, stage_node_picture(slot->kind)}));
  return list;
}

// A node's own flag says nothing about its parents, so the walk goes up to the root and one hidden
// ancestor is enough for false. Null gives false too, so callers may pass popups that do not
// exist.
bool shown_on_screen(const engine::Node* node) {
  if (!node) return false;
  for (; node; node = node->parent())
    if (!node->is_visible()) return false;
  return true;
}

}  // namespace

std::vector<int> menu_popups_shown(const MenuLayer& menu) {
  auto node = [](const auto& popup) -> const engine::Node* { return popup ? popup->node() : nullptr; };
  const std::pair<const engine::Node*, int> popups[] = {
      {node(menu.shop_popup), menu_popup_id::shop},
      {node(menu.exit_popup), menu_popup_id::exit},
      {menu.spin ? menu.spin->popup() : nullptr, menu_popup_id::free_spin},
      {node(menu.reward_popup), menu_popup_id::reward},
      {node(menu.challenge_popup), menu_popup_id::challenge},
      {node(menu.package_popup), menu_popup_id::package_offer},
      {node(menu.signin_popup), menu_popup_id::sign_in_offer},
      {menu.consent_popups.settings_popup, menu_popup_id::consent_settings},
      {menu.consent_popups.notice_popup, menu_popup_id::consent_notice}};
  // Ids come out in the table's order, and several are returned if several popups are visible.
  std::vector<int> ids;
  for (const auto& [n, id] : popups)
    if (shown_on_screen(n)) ids.push_back(id);
  return ids;
}

Json dump_menu_state(const MenuLayer& menu, int64_t frames) {
  Json j;
  j["scene"] = "menu";
  j["slot_first"] = menu.slot_first;
  j["slot_last"] = menu.slot_last;
  j["home_scroll_y"] = menu.home_scroll_y;
  j["scroll_y"] = menu.scroll_y();
  j["map_check_visible"] = menu.map_check && menu.map_check->is_visible();
  j["free_spin_ready"] = menu.free_spin_ready;
  j["spin_label"] = menu.spin_label ? menu.spin_label->string() : std::string();
  j["treasure_label"] = menu.treasure_label && menu.treasure_button && menu.treasure_button->is_visible()
                            ? menu.treasure_label->string()
                            : std::string();
  // Tests only the popups' own flags, while popups_shown also walks up the parents; under a hidden
  // ancestor this can be true with neither consent id listed.
  j["consent_shown"] = (menu.consent_popups.settings_popup && menu.consent_popups.settings_popup->is_visible()) ||
                       (menu.consent_popups.notice_popup && menu.consent_popups.notice_popup->is_visible());
  j["map_enabled"] = menu.map_menu && menu.map_menu->is_enabled();
  j["popups_shown"] = menu_popups_shown(menu);
  j["option_slide_in"] = menu.option_slide_in();
  j["ex_cPopup"] = static_cast<int>(ex_cPopup);
  j["ex_nGold"] = ex_nGold;
  j["ex_nItem"] = numbers(ex_nItem);
  j["ex_nProbIdx"] = ex_nProbIdx;
  j["ex_cProb"] = numbers(ex_cProb, 60);
  j["ex_lSpinTime"] = ex_lSpinTime;
  j["ex_lTreasureTime"] = ex_lTreasureTime;
  j["ex_nTreasureIdx"] = ex_nTreasureIdx;
  j["ex_cTreasureStar"] = static_cast<int>(ex_cTreasureStar);
  j["ex_cInfo"] = numbers(ex_cInfo);
  j["spin_prize"] = menu.spin ? static_cast<int>(menu.spin->spin_prize) : static_cast<int>(kSpinNoPrize);
  j["stage_nodes"] = stage_nodes(menu);
  // The challenge popup's best-score line and the digits under it, while it shows.
  const bool challenge_shown = menu.challenge_popup && menu.challenge_popup->node() &&
                               menu.challenge_popup->node()->is_visible() && menu.challenge_popup->best_label();
  j["challenge_best_label"] = challenge_shown ? Json(menu.challenge_popup->best_label()->string()) : Json(nullptr);
  // The stage the new player's pointer stands over; null once a stage was started.
  j["stage_pointer"] = menu.stage_pointer ? Json(menu.current_stage) : Json(nullptr);
  j["frames"] = frames;
  return j;
}

// Absent parts count as still: without a wheel or a map view, only the two slide flags decide.
bool menu_at_rest(const MenuLayer& menu) {
  if (menu.spin && (menu.spin->is_spinning() || menu.spin->back_blocked())) return false;
  if (menu.service_slide_busy || menu.option_slide_busy) return false;
  return !menu.map_view || menu.map_view->is_settled();
}
