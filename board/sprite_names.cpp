/*
 * Lists the picture and skeleton names that board objects are drawn with. Callers turn a colour,
 * kind, face or ring count into an index by the rules in the header and read the name at that
 * place. The order of the entries is therefore part of the code: inserting, removing or swapping
 * one changes pictures elsewhere without any compile error.
 */
#include "board/sprite_names.h"

// Indexed by colour - 1, so colour 4 is entry 3, the green jewel.
const char* const g_szJewelry[6] = {"jewelry_red.webp",   "jewelry_blue.webp",   "jewelry_yellow.webp",
                                    "jewelry_green.webp", "jewelry_purple.webp", "jewelry_orange.webp"};

// Each colour has four entries in the order w, h, bomb, marble. Colour 3 with sub kind 4 gives 2 *
// 4 + 3 = 11, jewelry_yellow_marble.webp.
const char* const g_szSubJewelry[24] = {
    "jewelry_red_w.webp",    "jewelry_red_h.webp",    "jewelry_red_bomb.webp",    "jewelry_red_marble.webp",
    "jewelry_blue_w.webp",   "jewelry_blue_h.webp",   "jewelry_blue_bomb.webp",   "jewelry_blue_marble.webp",
    "jewelry_yellow_w.webp", "jewelry_yellow_h.webp", "jewelry_yellow_bomb.webp", "jewelry_yellow_marble.webp",
    "jewelry_green_w.webp",  "jewelry_green_h.webp",  "jewelry_green_bomb.webp",  "jewelry_green_marble.webp",
    "jewelry_purple_w.webp", "jewelry_purple_h.webp", "jewelry_purple_bomb.webp", "jewelry_purple_marble.webp",
    "jewelry_orange_w.webp", "jewelry_orange_h.webp", "jewelry_orange_bomb.webp", "jewelry_orange_marble.webp",
};

// jewelry_animation reads this table and the atlas table with the same index, so both must keep
// the same colour order.
const char* const g_szAniJewJosn[6] = {"ani/game/basic_r.json", "ani/game/basic_b.json", "ani/game/basic_y.json",
                                       "ani/game/basic_g.json", "ani/game/basic_p.json", "ani/game/basic_o.json"};
const char* const g_szAniJewAtlas[6] = {"ani/game/basic_r.atlas", "ani/game/basic_b.atlas", "ani/game/basic_y.atlas",
                                        "ani/game/basic_g.atlas", "ani/game/basic_p.atlas", "ani/game/basic_o.atlas"};

// The runs are 0 to 8 specials, 9 and 10 overlays, 11 bubble, 12 to 46 dice, 47 to 55 rings, 56
// ice, 57 to 62 characters, 63 and 64 cans.
const char* const g_szEtcOjb[65] = {
    "missile_w.webp",     "missile_h.webp",    "bomb.webp",          "marble_red.webp",    "marble_blue.webp",
    "marble_yellow.webp", "marble_green.webp", "marble_purple.webp", "marble_orange.webp", "spider1.webp",
    "spider0.webp",       "bubble.webp",       "dice_w_01.webp",     "dice_w_02.webp",     "dice_w_03.webp",
    "dice_w_04.webp",     "dice_w_05.webp",    "dice_r_01.webp",     "dice_r_02.webp",     "dice_r_03.webp",
    "dice_r_04.webp",     "dice_r_05.webp",    "dice_b_01.webp",     "dice_b_02.webp",     "dice_b_03.webp",
    "dice_b_04.webp",     "dice_b_05.webp",    "dice_y_01.webp",     "dice_y_02.webp",     "dice_y_03.webp",
    "dice_y_04.webp",     "dice_y_05.webp",    "dice_g_01.webp",     "dice_g_02.webp",     "dice_g_03.webp",
    "dice_g_04.webp",     "dice_g_05.webp",    "dice_p_01.webp",     "dice_p_02.webp",     "dice_p_03.webp",
    "dice_p_04.webp",     "dice_p_05.webp",    "dice_o_01.webp",     "dice_o_02.webp",     "dice_o_03.webp",
    "dice_o_04.webp",     "dice_o_05.webp",    "ring_01.webp",       "ring_02.webp",       "ring_03.webp",
    "ring_04.webp",       "ring_05.webp",      "ring_06.webp",       "ring_07.webp",       "ring_08.webp",
    "ring_09.webp",       "ice.webp",          "block_zombill.webp", "block_zomgirl.webp", "block_zomjack.webp",
    "block_zomkong.webp", "block_zompet.webp", "block_zomson.webp",  "can_02.webp",        "can_01.webp",
};
