// The numeric codes of the board and the game by name: board geometry and
// cell keys, object kinds, turn and move states, play types, popup
// identifiers, button and node tags, and the z-order bands. The values are the
// ones stage files, save files, host calls and scenario dumps carry; only the
// spelling in the code is ours.
#pragma once

#include <cstdint>

#include "engine/math.h"

// ---- Board geometry and cells ----
constexpr int kCols = 9;
constexpr int kRowsWithEdges = 11;  // rows 0 and 10 are the warp edges
constexpr int kFirstRow = 1, kLastRow = 9;
constexpr int kCellSize = 76;
constexpr float kBoardLeft = 18;     // from the visible origin
constexpr float kBoardBottom = 120;  // bottom edge of row 0

// Layout codes of a cell.
constexpr uint8_t kCellNone = 'Q';
constexpr uint8_t kCellPass = 'R';
constexpr uint8_t kCellNormal = 'S';
constexpr uint8_t kFirstWarp = 'G', kLastWarp = 'J';  // the edge codes of the four warps
constexpr int8_t kNoWarpLink = 100;                   // a `warp_link` entry without a partner column
constexpr int8_t kFirstDiceFace = 1, kLastDiceFace = 5;

constexpr int8_t cell_key(int x, int y) { return static_cast<int8_t>(x * 10 + y); }
constexpr int key_x(int8_t key) { return key / 10; }
constexpr int key_y(int8_t key) { return key % 10; }
constexpr int8_t kNoKey = -1;  // no cell (a special key of 0xFF)

// A playing cell: columns 0..8, rows 1..9.
constexpr bool on_board(int x, int y) { return x >= 0 && x < kCols && y >= kFirstRow && y <= kLastRow; }

// The centre of cell (x, y) with the visible area starting at `origin`.
constexpr engine::Vec2 cell_centre_at(engine::Vec2 origin, int x, int y) {
  return {origin.x + kBoardLeft + kCellSize / 2 + kCellSize * x,
          origin.y + kBoardBottom + kCellSize / 2 + kCellSize * y};
}
// The centre of the 2x2 block whose lower left cell is (x, y).
constexpr engine::Vec2 block_centre_at(engine::Vec2 origin, int x, int y) {
  return {origin.x + kBoardLeft + kCellSize + kCellSize * x, origin.y + kBoardBottom + kCellSize + kCellSize * y};
}

// ---- Object kinds, shared with the stage file ----
namespace kind {
constexpr int8_t empty = 0;
constexpr int8_t red = 1, blue = 2, yellow = 3, green = 4, purple = 5, orange = 6;
constexpr int8_t first_character = 7, last_character = 12;
constexpr int8_t can_cracked = 13, can = 14;
constexpr int8_t white_dice = 21, last_dice = 27;
constexpr int8_t block2x2 = 28;
constexpr int8_t ice = 31;
constexpr int8_t row_missile = 41, column_missile = 42, bomb = 43;
constexpr int8_t first_marble = 44, last_marble = 49;
constexpr int8_t web = 61, spider = 62, bubble = 63;  // overlay codes, never in `kind`

constexpr bool is_jewel(int k) { return k >= red && k <= orange; }
constexpr bool is_character(int k) { return k >= first_character && k <= can; }
constexpr bool is_dice(int k) { return k >= white_dice && k <= last_dice; }
constexpr bool is_special(int k) { return k >= row_missile && k <= last_marble; }
constexpr bool is_marble(int k) { return k >= first_marble && k <= last_marble; }
}  // namespace kind

// ---- `game_state`: the turn state of the game screen ----
namespace turn {
constexpr uint8_t play = 0;               // taps accepted
constexpr uint8_t goal_reached = 1;       // waiting for the board to settle
constexpr uint8_t clear_animation = 2;    // the clear animation plays
constexpr uint8_t bonus_decision = 3;     // deciding the end-of-stage bonus
constexpr uint8_t moves_to_specials = 4;  // the moves left become specials, one zone at a time
constexpr uint8_t fire_specials = 5;      // the specials on the board fire, one zone at a time
constexpr uint8_t last_effects = 6;       // waiting for the last effects, then the result
constexpr uint8_t result = 7;             // cleared or won: the result is pending or shown
constexpr uint8_t over = 8;               // lost (stage), last move spent (challenge)
constexpr uint8_t review = 9;             // the review request is open
constexpr uint8_t lucky_spin = 10;        // the lucky spin is open
}  // namespace turn

// ---- `move_state` of a board object ----
namespace motion {
constexpr int8_t at_rest = 0;
constexpr int8_t moving = 1;  // falling or carried
constexpr int8_t held = 2;    // fixed in place while an effect works on it
}  // namespace motion

// ---- `ex_cPlaytype` ----
namespace play_type {
constexpr int8_t stage = 0;
constexpr int8_t challenge = 1;
constexpr int8_t versus = 2;
}  // namespace play_type

// ---- `ex_cPopup` on the game screen ----
namespace popup_id {
constexpr int8_t none = 0;
constexpr int8_t shop = 1;
constexpr int8_t lucky_spin = 4;
constexpr int8_t pause = 11;
constexpr int8_t exit_confirm = 12;
constexpr int8_t move_purchase = 13;  // more moves after the moves ran out
constexpr int8_t result = 14;         // the result of a play, in every mode
constexpr int8_t versus_message = 14;
constexpr int8_t item_purchase = 21;  // a booster during play
constexpr int8_t no_gold = 22;
constexpr int8_t first_review = 25;
constexpr int8_t second_review = 26;
constexpr int8_t versus_waiting = 28;
}  // namespace popup_id

// ---- `ex_cPopup` over the menu ----
namespace menu_popup_id {
constexpr int8_t none = 0;
constexpr int8_t shop = 1;
constexpr int8_t exit = 2;
constexpr int8_t free_spin = 3;
constexpr int8_t treasure_spin = 4;
constexpr int8_t reward = 5;
constexpr int8_t challenge = 6;
constexpr int8_t package_offer = 7;
constexpr int8_t sign_in_offer = 27;
constexpr int8_t consent_settings = 31;
constexpr int8_t consent_notice = 32;
}  // namespace menu_popup_id

// ---- Tags of the game layer's buttons (`cb_gamemenu_touched`) and marked nodes ----
namespace game_tag {
constexpr int pause = 0;
constexpr int first_booster = 1;         // 1..5: booster i + 1
constexpr int first_syringe_colour = 6;  // 6..11: colour + 5
constexpr int sound_on = 12;             // the picture shown while the music plays; pressed: music off
constexpr int sound_off = 13;
constexpr int exit = 14;
constexpr int retry = 15;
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
constexpr int syringe_menu = 10;
constexpr int spin_prize = 100;
constexpr int first_purchase_content = 101, last_purchase_content = 107;
constexpr int result_menu = 202;
constexpr int tutorial_goal = 203;
constexpr int star_open = 204;       // a gauge star not reached yet
constexpr int star_animating = 205;  // reached, its effect playing
constexpr int star_reached = 206;
constexpr int item_lock = 207;
constexpr int first_shop_gold_digit = 210;  // 210..214
}  // namespace game_tag

// ---- Tags of the menu's buttons (`cb_mainmenu_touched`) ----
namespace menu_tag {
constexpr int shop = 0;
constexpr int challenge = 1;
constexpr int game_service = 2;
constexpr int achievements = 4;
constexpr int leaderboards = 5;
constexpr int video_channel = 6;
constexpr int social_page = 7;
constexpr int more_games = 8;
constexpr int options = 9;
constexpr int free_spin = 10;
constexpr int current_stage = 11;
constexpr int yes = 12;
constexpr int close = 13;
constexpr int first_product = 14;  // 14..19: product tag - 14
constexpr int first_package = 20;  // 20, 21
constexpr int spin_go = 22;
constexpr int spin_skip = 23;
constexpr int spin_collect = 24;
constexpr int sign_in = 25;
constexpr int sign_out = 26;
constexpr int sound_on = 27;
constexpr int sound_off = 28;
constexpr int reward_ad = 30;
constexpr int review = 31;
constexpr int help = 32;
constexpr int share = 33;
constexpr int consent = 51;
constexpr int treasure = 3000;  // + the chest's stage index

// Tags of nodes the menu finds again.
constexpr int spin_prize = 100;
constexpr int first_reward_digit = 123;  // 123..127
}  // namespace menu_tag

// ---- `shuffle_state`: the steps of a shuffle ----
namespace shuffle_step {
constexpr uint8_t none = 0;
constexpr uint8_t fading_out = 1;
constexpr uint8_t animating = 2;  // the shuffling animation plays
constexpr uint8_t shuffled = 3;
constexpr uint8_t fading_in = 4;
constexpr uint8_t gave_up = 10;  // no pair can form: the stage ended
}  // namespace shuffle_step

// ---- Tags of the terms and consent screens' buttons ----
namespace consent_tag {
constexpr int first_box = 0;  // the terms screen's two check boxes
constexpr int second_box = 1;
constexpr int agree = 52;  // the consent board (and the menu's consent popups)
constexpr int disagree = 53;
constexpr int learn_more = 54;
}  // namespace consent_tag

// ---- Z-order bands of the menu layer (its dim and popups share the game layer's bands) ----
namespace menu_zorder {
constexpr int background = 0;
constexpr int map = 1;
constexpr int frame = 4;  // the title and the frames behind the buttons
constexpr int buttons = 5;
constexpr int digits = 6;  // the gold and star counts
}  // namespace menu_zorder

// ---- Z-order bands of the game layer ----
namespace zorder {
constexpr int background = 0;
constexpr int top_bar = 1;
constexpr int hud = 2;           // the HUD's panels and its menu
constexpr int hud_front = 3;     // what fills them: gauges, goal icon, labels
constexpr int hud_top = 4;       // gauge ticks, score digits
constexpr int gauge_marks = 5;   // the stars and dividers over a gauge
constexpr int frame_mask = 8;    // the board frame's corner masks
constexpr int frame_border = 9;  // and its borders
constexpr int highlight = 9;     // a special group's highlight, under the board objects
constexpr int effect_under = 1989;
constexpr int effect = 1990;  // flying pieces and effects above the board; board objects stay below
constexpr int effect_trail = 1991;
constexpr int effect_front = 1992;
constexpr int dice_roll = 1993;
constexpr int bubble = 1993;  // the bubbles over the pieces
constexpr int score_digits = 1994;
constexpr int dim = 2000;
constexpr int popup = 2001;
constexpr int popup_decoration = 2002;
constexpr int raised = 2001;        // board objects and HUD pieces a tutorial lifts above the dim layer
constexpr int raised_front = 2002;  // the tutorial's finger and illustration, the lifted moves digits
}  // namespace zorder

// ---- `tutorial_step` ----
namespace tutorial {
constexpr uint8_t none = 0xFF;
constexpr uint8_t intro = 0;               // stage 1: the first taps, the free move, the moves left
constexpr uint8_t missile = 1;             // stage 2
constexpr uint8_t bomb = 2;                // stage 3
constexpr uint8_t combination = 3;         // stage 4
constexpr uint8_t marble = 4;              // stage 5
constexpr uint8_t first_introduction = 5;  // from here the step is the stage index introduced
}  // namespace tutorial
