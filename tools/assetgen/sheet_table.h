// Which sprite sheets exist and which frames each holds.
#pragma once

#include <vector>

#include "tools/assetgen/sprite_sheet.h"

namespace assetgen {

std::vector<SheetRecipe> sheet_table();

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

}  // namespace assetgen
