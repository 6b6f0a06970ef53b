// The menu's button tags and the popup identifiers it keeps in ex_cPopup.
#pragma once

#include <cstdint>

namespace menu_tag {
constexpr int shop = 0;
constexpr int challenge = 1;
constexpr int service_slide = 2;
constexpr int achievement = 4;
constexpr int leaderboard = 5;
constexpr int youtube = 6;
constexpr int facebook = 7;
constexpr int more_games = 8;
constexpr int option_slide = 9;
constexpr int free_spin = 10;
constexpr int map_check = 11;
constexpr int popup_yes = 12;  // exit yes, challenge start, sign-in OK
constexpr int popup_close = 13;
constexpr int first_product = 14;  // 14..19: the shop's gold packs 0..5
constexpr int package1 = 20;
constexpr int package2 = 21;
constexpr int spin_go = 22;
constexpr int spin_skip = 23;
constexpr int spin_get = 24;
constexpr int sign_in = 25;
constexpr int sign_out = 26;
constexpr int sound_off = 27;  // shown while the sound is on
constexpr int sound_on = 28;
constexpr int reward_advert = 30;
constexpr int review = 31;
constexpr int help = 32;
constexpr int share = 33;
constexpr int consent = 51;
constexpr int first_chest = 3000;  // 3000 + the chest's stage index
}  // namespace menu_tag

namespace menu_popup {
constexpr int8_t none = 0;
constexpr int8_t shop = 1;
constexpr int8_t exit = 2;
constexpr int8_t free_spin = 3;
constexpr int8_t treasure_spin = 4;
constexpr int8_t reward = 5;
constexpr int8_t challenge = 6;
constexpr int8_t package = 7;
constexpr int8_t sign_in = 27;
constexpr int8_t consent = 31;
constexpr int8_t consent_notice = 32;
}  // namespace menu_popup

// Depths in the menu layer.
namespace menu_z {
constexpr int map = 1;
constexpr int frame = 4;  // "menu_common.webp", "menu_mode.webp"
constexpr int buttons = 5;
constexpr int digits = 6;
constexpr int dim = 2000;
constexpr int popup = 2001;
constexpr int popup_high = 2002;
}  // namespace menu_z

constexpr int64_t kFreeSpinCooldown = 21600;  // seconds between two free spins
constexpr int64_t kTreasureLifetime = 43200;  // seconds a chest waits on the map
constexpr int kTreasureStars = 15;            // stars that fill a chest
constexpr int kTreasureAhead = 15;            // stages between the current one and a new chest
