// What in a stage file would build no board or silently lose something when
// the game sets it up: the designer's `stage check`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/stage_text.h"

namespace stage {

struct Finding {
  int x = -1, y = -1;  // the cell at fault, -1 when the fault is not a cell's
  std::string message;
};

// A file of the wrong size builds no board at all.
std::vector<Finding> check_size(std::size_t size);
// Every fault of a 300-byte stage, in file order.
std::vector<Finding> check_stage(const Bytes& bytes);

}  // namespace stage
