// Reading a stage from disk in either form: the text form when the name ends
// in ".txt", the 300-byte binary otherwise.
#pragma once

#include <cstddef>
#include <string>

#include "cli/stage_text.h"

namespace stage {

struct Loaded {
  enum class Status { ok, unreadable, bad_text, wrong_size };
  Status status = Status::unreadable;
  Bytes bytes{};
  std::size_t size = 0;  // bytes read (binary form)
  std::string message;   // what went wrong, naming the file (and line)
};

bool is_text_name(const std::string& path);
Loaded load(const std::string& path);
// Writes the bytes, or the text form when the name ends in ".txt".
bool save(const std::string& path, const Bytes& bytes, std::string* error);

}  // namespace stage
