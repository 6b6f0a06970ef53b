// Which sprite sheets exist and which frames each holds.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/sprite_sheet.h"

namespace assetgen {

std::vector<SheetRecipe> sheet_table();

// A row of one-digit frames, "num_move%d.webp" for 0..9.
void add_digits(std::vector<FrameRecipe>& f, const std::string& prefix, int w, int h, const DigitStyle& style);

// The result, the popups every screen shares, and the shop.
std::vector<FrameRecipe> result_frames();
std::vector<FrameRecipe> popup_frames();
std::vector<FrameRecipe> shop_frames();

// The specials' effect frames: the missile halves, their trail and the flash (effect1), the lightning (effect2).
std::vector<FrameRecipe> special_effect_frames();
std::vector<FrameRecipe> lightning_frames();

// The frames of the obstacles' hit animations: flying rings, spider and webs (objects), the dice roll (dice).
void add_obstacle_effect_frames(std::vector<FrameRecipe>& frames);
void add_dice_roll_frames(std::vector<FrameRecipe>& frames);

// The boosters at work: missile heads, the armed ring, syringes, the wand's lights and bolts, the explanation box.
void add_booster_frames(std::vector<FrameRecipe>& frames);

// The tutorial's box, finger, goal card and its mascot (game sheet).
void add_tutorial_frames(std::vector<FrameRecipe>& frames);
// The map's pointer for a new player: the tutorial's finger, in the menu's sheet.
void add_map_pointer_frame(std::vector<FrameRecipe>& frames);

// The world map's sheets, and the frames the menu shares with the game screen:
// those live in sheets loaded at start-up, so leaving the menu (which drops
// its own sheets) never takes a picture away from the game screen.
std::vector<FrameRecipe> mainmenu_frames();
std::vector<FrameRecipe> mainpopup_frames();
std::vector<FrameRecipe> package_frames();
std::vector<FrameRecipe> spin_frames();

}  // namespace assetgen
