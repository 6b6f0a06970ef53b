// The stage designer's inputs to `stage generate`: the design table (one row
// per stage file: goal, obstacle mix, board shape family, colours, characters)
// and the library of hand-drawn board shapes the boards are cut from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stage {

struct DesignRow {
  int line = 0;       // in the table, for messages
  std::string file;   // "map0042", "multi07", "challenge"
  bool keep = false;  // a hand-made source the generator leaves alone
  std::string goal;   // goal kind by name ("red", "ice", "bill", ...)
  int count_low = 0, count_high = 0;
  int moves = 0;                                       // first guess; the tuner settles it
  std::vector<std::pair<std::string, int>> obstacles;  // ("ice", 6), ("block", 2), ...
  std::string shape;                                   // a shape family of the library
  int colours = 5;                                     // 4, 5 or 6 jewel colours
  int bias = 0;                                        // extra refill weight in percent for the goal colour
  std::vector<std::string> characters;                 // character kinds by name ("bill", "can")
  int character_rate = 0, character_max = 0;
  std::string note;  // the designer's line, written into the source's header comment
};

// Columns: file,goal,count,moves,obstacles,shape,colours,bias,characters,note
// (`#` lines are comments; the first other line is the column header).
std::optional<std::vector<DesignRow>> parse_design_table(std::string_view text, std::string* error);

struct ShapeTemplate {
  std::string family, name;
  uint8_t cells[9][10] = {};  // [x][y], y 1..9: 'S' cell, 'Q' no cell, 'R' invisible cell
  uint8_t entries[9] = {}, exits[9] = {};
  bool has_warps() const;
};

// Blocks of `shape FAMILY/NAME`, optional `top` and `bottom` edge lines of
// nine codes, then nine rows (row 9 first) of `.`, `Q` or `R`.
std::optional<std::vector<ShapeTemplate>> parse_shapes(std::string_view text, std::string* error);

}  // namespace stage
