// The libGDX text atlas of a skeleton (both the older xy/size/orig/offset form
// and the newer bounds/offsets form).
#include <cstdlib>
#include <sstream>

#include "engine/skeleton_data.h"

namespace engine {

namespace {

// Reads a text atlas into AtlasData and finds regions in it by name. parse_atlas takes the source
// line by line through three states: a blank line ends a page, the next line names a picture,
// lines with a colon are properties and a line without one starts a region. apply_region_property
// writes into the newest region, and finish_region completes it when the next one, a blank line or
// the end arrives. Failures return null with a message.
std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// "2, 2" -> {2, 2}; stops at the first field that is not a number.
std::vector<int> integers(const std::string& value) {
  std::vector<int> out;
  std::stringstream stream(value);
  std::string field;
  while (std::getline(stream, field, ',')) {
    field = trim(field);
    char* end = nullptr;
    long v = std::strtol(field.c_str(), &end, 10);
    // The empty field needs its own test: strtol consumes nothing there, yet *end is already the
    // final zero and the value 0. In "4x" the x is left over, which ends the list.
    if (field.empty() || *end != '\0') break;
    out.push_back(static_cast<int>(v));
  }
  return out;
}

// A page line names a picture file: a name with an extension and none of
// the brackets and quotes that JSON, XML or other text starts with.
bool looks_like_picture_name(const std::string& line) {
  if (line.find_first_of("{}[]<>\"") != std::string::npos) return false;
  // The dot may be neither first nor last, so ".png" and "page." are refused.
  size_t dot = line.find_last_of('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < line.size();
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Unknown properties are passed over, so extra lines do not stop the load. `has_original` tells
// finish_region that the size before trimming was given.
bool apply_region_property(AtlasRegion& region, const std::string& key, const std::string& value, bool& has_original) {
  std::vector<int> v = integers(value);
  if (key == "rotate") {
    region.rotated = value == "true" || value == "90";
  } else if (key == "xy" && v.size() >= 2) {
    region.x = v[0];
    region.y = v[1];
  } else if (key == "size" && v.size() >= 2) {
    region.width = v[0];
    region.height = v[1];
  } else if (key == "bounds" && v.size() >= 4) {
    region.x = v[0];
    region.y = v[1];
    region.width = v[2];
    region.height = v[3];
  } else if (key == "orig" && v.size() >= 2) {
    region.original_width = v[0];
    region.original_height = v[1];
    has_original = true;
  } else if (key == "offset" && v.size() >= 2) {
    region.offset_x = v[0];
    region.offset_y = v[1];
  } else if (key == "offsets" && v.size() >= 4) {
    region.offset_x = v[0];
    region.offset_y = v[1];
    region.original_width = v[2];
    region.original_height = v[3];
    has_original = true;
  } else if (key == "xy" || key == "size" || key == "bounds" || key == "orig" || key == "offset" || key == "offsets") {
    return false;  // a known property with unreadable numbers
  }
  return true;
}

}  // namespace

// The first of several regions with one name wins. The pointer leads into `regions` and holds only
// while that list is unchanged.
const AtlasRegion* AtlasData::find_region(const std::string& name) const {
  for (const AtlasRegion& region : regions) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

std::shared_ptr<AtlasData> parse_atlas(const std::string& source, std::string* error) {
  auto atlas = std::make_shared<AtlasData>();
  enum class State { page_name, page_properties, region_properties } state = State::page_name;
  bool has_original = false;
  auto finish_region = [&] {
    if (state != State::region_properties) return;
    AtlasRegion& region = atlas->regions.back();
    // Without "orig" or "offsets" a region counts as untrimmed: a packed size of 30 x 20 is also
    // its original size.
    if (!has_original) {
      region.original_width = region.width;
      region.original_height = region.height;
    }
  };

  std::stringstream stream(source);
  std::string raw;
  int line_number = 0;
  while (std::getline(stream, raw)) {
    ++line_number;
    std::string line = trim(raw);
    if (line.empty()) {
      // Has to come before the state changes, since finish_region acts only while a region is
      // open.
      finish_region();
      state = State::page_name;
      continue;
    }
    size_t colon = line.find(':');
    if (state == State::page_name) {
      if (colon != std::string::npos || !looks_like_picture_name(line)) {
        fail(error, "line " + std::to_string(line_number) + ": expected the file name of a page picture, found \"" +
                        line.substr(0, 40) + "\"");
        return nullptr;
      }
      atlas->pages.push_back(AtlasPage{line, 0, 0});
      state = State::page_properties;
      continue;
    }
    if (colon == std::string::npos) {
      finish_region();
      AtlasRegion region;
      region.name = line;
      // The first line with text must name a page, so `pages` is not empty here and the index
      // starts at 0.
      region.page = static_cast<int>(atlas->pages.size()) - 1;
      atlas->regions.push_back(std::move(region));
      has_original = false;
      state = State::region_properties;
      continue;
    }
    std::string key = trim(line.substr(0, colon));
    std::string value = trim(line.substr(colon + 1));
    if (state == State::page_properties) {
      if (key == "size") {
        std::vector<int> v = integers(value);
        if (v.size() >= 2) {
          atlas->pages.back().width = v[0];
          atlas->pages.back().height = v[1];
        }
      }
      continue;  // format, filter, repeat, pma: drawn the same way regardless
    }
    if (!apply_region_property(atlas->regions.back(), key, value, has_original)) {
      fail(error, "line " + std::to_string(line_number) + ": malformed " + key);
      return nullptr;
    }
  }
  finish_region();
  if (atlas->pages.empty()) {
    fail(error, "no pages");
    return nullptr;
  }
  if (atlas->regions.empty()) {
    fail(error, "no regions");
    return nullptr;
  }
  // Sizes are checked at the end because "size" or "bounds" may stand anywhere among a region's
  // properties.
  for (const AtlasRegion& region : atlas->regions) {
    if (region.width <= 0 || region.height <= 0) {
      fail(error, "region " + region.name + " has no size");
      return nullptr;
    }
  }
  return atlas;
}

}  // namespace engine
