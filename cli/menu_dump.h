// The state of the world map as one JSON object: the map window and scroll,
// the timers, the popup, the wheel and the global progress.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

class MenuLayer;

nlohmann::ordered_json dump_menu_state(const MenuLayer& menu, int64_t frames);
// Nothing that settles is still moving: the wheel, its reveal, the slides, the map.
bool menu_at_rest(const MenuLayer& menu);
// The identifiers of every menu popup visible on screen, whatever ex_cPopup says (a spin as the free spin's).
std::vector<int> menu_popups_shown(const MenuLayer& menu);
