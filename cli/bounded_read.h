// The tools read every file named on their command line through the engine's
// bounded reader.
#pragma once

#include <cstddef>

#include "engine/bounded_read.h"

namespace stage {

using engine::BoundedRead;
using engine::read_bounded;

// The largest text form of a stage that is read at all.
constexpr std::size_t kTextLimit = 64 * 1024;
// The largest design table, shape library or list of exceptions read at all.
constexpr std::size_t kTableLimit = 16 << 20;

}  // namespace stage
