// Key/value dictionaries stored as XML property lists (the format the sprite
// sheets use), for data files such as the terms text.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// The string values of the top-level dictionary of a property-list asset.
// Values of other kinds are skipped. nullopt when the file is missing or is
// not a property list with a dictionary at its top.
std::optional<std::map<std::string, std::string>> read_string_dictionary(const std::string& asset_name);

}  // namespace engine
