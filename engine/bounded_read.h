// Reading a file named from outside (a command line, a script, an atlas)
// without trusting the path: only a regular file is opened (a directory,
// device or FIFO is refused by name, and the open never waits), and no more
// than a set number of bytes is ever read from it.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct BoundedRead {
  bool ok = false;
  bool too_large = false;  // the file holds more than the limit; `size` says how much
  std::size_t size = 0;    // the file's size
  std::string data;        // at most the limit's bytes
  std::string message;     // what went wrong, naming the file
};

BoundedRead read_bounded(const std::string& path, std::size_t limit);

}  // namespace engine
