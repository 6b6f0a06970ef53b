/*
 * Loads and saves a stage in either of its two forms, with the file name alone deciding which.
 * load turns both forms into the same 300 bytes, so callers need not care what was on disk, and
 * reports failure through status and message; bytes is filled only when status is ok.
 */
#include "cli/stage_file.h"

#include <cstring>

#include "cli/bounded_read.h"
#include "engine/atomic_file.h"

namespace stage {

// The length test comes first because size() - 4 would wrap around for a shorter name. The match
// is case-sensitive, so "A.TXT" is taken as binary.
bool is_text_name(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0; }

Loaded load(const std::string& path) {
  Loaded result;
  const bool text = is_text_name(path);
  const BoundedRead read = read_bounded(path, text ? kTextLimit : static_cast<std::size_t>(kFileSize));
  // status is still unreadable here, the value a new Loaded starts with.
  if (!read.ok) {
    result.message = read.message;
    return result;
  }
  const std::string& data = read.data;
  result.size = read.size;
  if (text && read.too_large) {
    result.status = Loaded::Status::bad_text;
    result.message = path + ": " + std::to_string(read.size) + " bytes, more than a stage text can hold";
    return result;
  }
  if (text) {
    TextError error;
    auto bytes = from_text(std::string_view(data.data(), data.size()), &error);
    if (!bytes) {
      result.status = Loaded::Status::bad_text;
      result.message = path + ":" + (error.line > 0 ? std::to_string(error.line) + ":" : "") + " " + error.message;
      return result;
    }
    result.bytes = *bytes;
  } else {
    // Size is the only test of the binary form. It must come before the memcpy, which reads
    // exactly 300 bytes.
    if (read.too_large || data.size() != static_cast<std::size_t>(kFileSize)) {
      result.status = Loaded::Status::wrong_size;
      result.message = path + ": " + std::to_string(read.size) + " bytes, not 300";
      return result;
    }
    std::memcpy(result.bytes.data(), data.data(), kFileSize);
  }
  result.status = Loaded::Status::ok;
  return result;
}

bool save(const std::string& path, const Bytes& bytes, std::string* error) {
  if (is_text_name(path)) return write_file_atomically(path, to_text(bytes), error);
  return write_file_atomically(path, bytes.data(), kFileSize, error);
}

}  // namespace stage
