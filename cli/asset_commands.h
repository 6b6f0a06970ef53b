// The designer's look at an artist's files: `asset check` says what a sprite
// sheet, atlas or skeleton holds and what the engine will not draw as made;
// `asset pose` prints a skeleton's local bone values at one instant.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args: what follows "asset". 0 when the file loads (warnings or not), 1
// when it is refused, 2 for a usage error.
int run_asset_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
