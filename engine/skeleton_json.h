// Shared pieces of the skeleton JSON reader (skeleton_data.cpp reads the
// setup pose and skins, skeleton_animation_json.cpp the animations).
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton_data.h"

namespace engine::skeleton_json {

using nlohmann::json;

float number(const json& object, const char* key, float fallback);
std::string text(const json& object, const char* key, const std::string& fallback = {});
// "rrggbbaa" (or "rrggbb", opaque); white when absent or malformed.
ColorF parse_color(const json& object, const char* key);

// What every part of the reader needs: the file's version, the load scale
// and the features met that are not drawn (each named once).
struct Reader {
  SkeletonData& data;
  float scale = 1;
  std::set<std::string> unsupported = {};
  // Linked meshes, joined to their parents once every skin is read.
  struct Link {
    std::string skin;
    int slot;
    std::string key, parent, parent_skin;
  };
  std::vector<Link> links = {};

  bool before_4() const { return data.version_major < 4; }
  void not_drawn(const std::string& feature) { unsupported.insert(feature); }
};

// A transform constraint's six mixes (rotation, x, y, scale x, scale y,
// shear y) from the names of the file's version; absent ones are 1 (y and
// scale y follow x and scale x from 4.0).
void read_transform_mixes(const json& object, const Reader& reader, float* mix);

// "onlyTranslation" and the other inherit mode names; false for another.
bool inherit_named(const std::string& name, Inherit& inherit);

// False, with the reason in *error, when the animations cannot be read.
bool parse_animations(const json& animations, Reader& reader, std::string* error);

inline bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace engine::skeleton_json
