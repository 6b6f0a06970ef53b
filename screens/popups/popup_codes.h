// Popup identifiers kept in ex_cPopup and the tags of the game screen's
// buttons and of the nodes it finds again. The values are fixed: the menu,
// the host calls and the scenario dumps read them.
#pragma once

#include <cstdint>

namespace popup_id {
constexpr int8_t none = 0;
constexpr int8_t shop = 1;
constexpr int8_t lucky_spin = 4;
constexpr int8_t pause = 11;
constexpr int8_t exit_confirm = 12;
constexpr int8_t move_purchase = 13;  // more moves after the moves ran out
constexpr int8_t result = 14;         // the result, and the versus mode's message
constexpr int8_t versus_message = 14;
constexpr int8_t item_purchase = 21;  // a booster during play
constexpr int8_t no_gold = 22;
constexpr int8_t first_review = 25;
constexpr int8_t second_review = 26;
constexpr int8_t versus_waiting = 28;
}  // namespace popup_id

namespace game_tag {
constexpr int pause = 0;
constexpr int first_booster = 1;         // 1..5: booster i + 1
constexpr int first_syringe_colour = 6;  // 6..11: colour + 5
constexpr int sound_on = 12;             // the picture shown while the music plays; pressed: music off
constexpr int sound_off = 13;
constexpr int exit = 14;
constexpr int retry = 15;  // the pause popup's
constexpr int resume = 16;
constexpr int yes = 17;
constexpr int close = 18;
constexpr int first_booster_buy = 19;  // 19..23, also the purchase popup's type
constexpr int buy_moves = 24;
constexpr int first_product = 25;  // 25..30: shop product tag - 25
constexpr int spin_go = 31;
constexpr int spin_skip = 32;
constexpr int spin_collect = 33;
constexpr int next_stage = 34;
constexpr int result_retry = 35;
constexpr int leave = 36;
constexpr int more_games = 37;
constexpr int auto_play_off = 38;  // the "on" button: pressing it stops automatic play
constexpr int auto_play_on = 39;

// Tags of nodes the layer finds again.
constexpr int first_purchase_content = 101, last_purchase_content = 107;
constexpr int result_menu = 202;
constexpr int first_shop_gold_digit = 210;  // 210..214
}  // namespace game_tag
