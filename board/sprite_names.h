// Sprite frame names of the board objects, and the rules that index them.
#pragma once

extern const char* const g_szJewelry[6];      // jewels by colour 1..6
extern const char* const g_szSubJewelry[24];  // special previews, (colour - 1) * 4 + (sub_kind - 1)
extern const char* const g_szAniJewJosn[6];   // jewel removal skeletons by colour
extern const char* const g_szAniJewAtlas[6];
extern const char* const g_szEtcOjb[65];  // every other object, by sprite index

// Sprite indexes into g_szEtcOjb.
constexpr int special_sprite_index(int kind) { return kind - 41; }        // 41..49
constexpr int overlay_sprite_index(int overlay) { return overlay - 52; }  // 61 web, 62 spider
constexpr int kBubbleSpriteIndex = 11;
constexpr int dice_sprite_index(int kind, int face) { return 5 * kind + face - 94; }  // kind 21..27, face 1..5
constexpr int kNewBlockSpriteIndex = 55;                                              // "ring_09.webp"
constexpr int ring_sprite_index(int rings) { return 46 + rings; }                     // 1..9 rings left
constexpr int kIceSpriteIndex = 56;
constexpr int character_sprite_index(int kind) { return kind + 50; }  // characters 7..12, cans 13, 14
