/*
 * Reads a property list into a string map by pairing each key element with the element that
 * follows it; an empty dictionary gives an empty map, not nullopt.
 */
#include "engine/property_list.h"

#include <pugixml.hpp>

#include "engine/file_utils.h"

namespace engine {

std::optional<std::map<std::string, std::string>> read_string_dictionary(const std::string& asset_name) {
  const std::string text = FileUtils::instance().get_string_from_file(asset_name);
  if (text.empty()) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
  const pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) return std::nullopt;
  std::map<std::string, std::string> values;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    // Text or comment nodes may sit between key and value, so they are skipped. A repeated key
    // keeps its last string.
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (value && std::string(value.name()) == "string") values[key.text().as_string()] = value.text().as_string();
  }
  return values;
}

}  // namespace engine
