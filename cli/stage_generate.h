// `stage generate`: a design-table row and a seed become a stage source. The
// board is cut from a hand-drawn shape of the row's family; obstacles are set
// in mirrored patterns (a band, a ring, columns, a diamond, corners) so the
// boards look drawn, not scattered; what comes out always passes the check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/stage_design.h"
#include "cli/stage_text.h"

namespace stage {

struct Generated {
  Bytes bytes{};
  std::string shape;  // FAMILY/NAME of the template used
  std::string text;   // the whole source: header comment, then the text form
};

// Stage number (1..1100) of "map0042", 0 for any other file.
int stage_number_of(const std::string& file);

std::optional<Generated> generate_stage(const DesignRow& row, const std::vector<ShapeTemplate>& shapes, uint64_t seed,
                                        std::string* error);

// tessolvane-cli stage generate TABLE [--shapes FILE] [--seed S] [--only NAME|A-B] (-d DIR | -o FILE)
int run_generate_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace stage
