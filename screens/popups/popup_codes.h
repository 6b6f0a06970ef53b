// Popup identifiers kept in ex_cPopup and the tags of the game screen's
// buttons. The values are fixed: the menu, the host calls and the scenario
// dumps read them.
#pragma once

#include <cstdint>

namespace popup_id {
constexpr int8_t none = 0;
constexpr int8_t shop = 1;
constexpr int8_t spin = 4;
constexpr int8_t pause = 11;
constexpr int8_t exit_confirm = 12;
constexpr int8_t move_buy = 13;  // the continue offer after the moves ran out
constexpr int8_t result = 14;    // the result, and the versus mode's popup
constexpr int8_t item_buy = 21;
constexpr int8_t no_gold = 22;
constexpr int8_t review_first = 25;
constexpr int8_t review_second = 26;
constexpr int8_t versus_wait = 28;
}  // namespace popup_id

namespace game_tag {
constexpr int pause = 0;
constexpr int first_item = 1;    // 1..5 the booster buttons
constexpr int first_colour = 6;  // 6..11 the syringe's colours
constexpr int sound_on = 12;
constexpr int sound_off = 13;
constexpr int exit = 14;
constexpr int pause_retry = 15;
constexpr int resume = 16;
constexpr int yes = 17;
constexpr int no = 18;
constexpr int buy_first_item = 19;  // 19..23 a booster, also the purchase popup's type
constexpr int buy_moves = 24;
constexpr int first_product = 25;  // 25..30 the shop's gold packs
constexpr int spin_first = 31;
constexpr int spin_second = 32;
constexpr int spin_close = 33;
constexpr int next = 34;
constexpr int retry = 35;
constexpr int leave = 36;
constexpr int share = 37;
constexpr int auto_off = 38;
constexpr int auto_on = 39;
constexpr int result_menu = 202;  // the result's menu, found again to enable it
}  // namespace game_tag
