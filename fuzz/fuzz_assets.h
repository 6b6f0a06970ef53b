// The game's generated assets for the targets that build a game screen: the
// folder in $TESS_ASSETS, else the release build's.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzz {

inline std::string assets_dir() {
  const char* env = std::getenv("TESS_ASSETS");
  return env && *env ? env : TESS_RELEASE_ASSETS;
}

}  // namespace fuzz
