// Which sprite sheets exist and which frames each holds.
#pragma once

#include <vector>

#include "tools/assetgen/sprite_sheet.h"

namespace assetgen {

std::vector<SheetRecipe> sheet_table();

}  // namespace assetgen
