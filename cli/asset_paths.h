// Where the generated assets are: next to the build's binaries, or in an
// installed share folder.
#pragma once

#include <string>

// The first folder holding manifest.txt among the usual places; "assets" when none does.
std::string find_assets_dir();
