// Nesting depth of a JSON text, measured before it is parsed: a value nested
// deeper than anything the game writes is refused on reading, because writing
// it back out (or destroying it) recurses once per level.
#pragma once

#include <string_view>

namespace engine {

// Deeper than every settings file and script value the game knows.
constexpr int kJsonDepthLimit = 32;

// The deepest nesting of arrays and objects in `text` (brackets inside strings
// do not count); stops counting once `limit` is passed.
int json_depth(std::string_view text, int limit = kJsonDepthLimit);

}  // namespace engine
