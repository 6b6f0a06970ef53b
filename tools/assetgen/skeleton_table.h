// Which skeletal animations exist.
#pragma once

#include <vector>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/skeleton.h"

namespace assetgen {

// A jewel popping: a flash, then shards of its colour flying out, spinning,
// shrinking and fading.
SkeletonRecipe jewel_burst(Gem gem);

std::vector<SkeletonRecipe> skeleton_table();

}  // namespace assetgen
