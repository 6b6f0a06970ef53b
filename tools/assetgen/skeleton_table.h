// Which skeletal animations exist.
#pragma once

#include <vector>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/skeleton.h"

namespace assetgen {

// A jewel popping: a flash, then shards of its colour flying out, spinning,
// shrinking and fading.
SkeletonRecipe jewel_burst(Gem gem);

// The warp markers: "portal_<colour>_bottom" and "_top" for the four warp colours.
void add_warp_portals(std::vector<SkeletonRecipe>& table);

// The star-mark burst "starpoint" and the cleared-stage banner "event_clear".
void add_blast_effects(std::vector<SkeletonRecipe>& table);

// Obstacle hits: breaking ice "ice", a popping "bubble", a can dented "can_1" and burst "can_2".
void add_obstacle_effects(std::vector<SkeletonRecipe>& table);

// Specials: the bomb "boom", the two-bomb "boom_big", the two-marble "marble2", a bonus special "spblock_creat_eff".
void add_special_effects(std::vector<SkeletonRecipe>& table);

// Boosters and the shuffle: the hammer blow "item_hammer", the wand "magicwand", the banner "event_shuffling".
void add_booster_effects(std::vector<SkeletonRecipe>& table);

// The tutorial's looping illustrations "tutorial/basic" .. "tutorial/spider_2" and the booster unlock "itemunlock".
void add_tutorial_illustrations(std::vector<SkeletonRecipe>& table);

std::vector<SkeletonRecipe> skeleton_table();

}  // namespace assetgen
