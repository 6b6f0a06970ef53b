// The pictures the editor page draws the board with: the frames of the sheets
// the game screen draws the board from, and the ring and arrow of each warp
// marker's skeleton, with the page pictures they are cut from.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace stage_editor {

struct BoardPictures {
  // Frame name -> {page, x, y, w, h, rotated, ox, oy, ow, oh} (and bx, by: where a warp
  // marker's part sits from the marker's centre, y up, in its skeleton's set-up pose).
  nlohmann::json frames = nlohmann::json::object();
  std::map<std::string, std::string> pages;  // page name the page asks for -> its file
};

BoardPictures load_board_pictures(const std::string& assets);

}  // namespace stage_editor
