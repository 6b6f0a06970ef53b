#include "cli/stage_file.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace stage {

bool is_text_name(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0; }

Loaded load(const std::string& path) {
  Loaded result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.message = path + ": cannot be read";
    return result;
  }
  const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  result.size = data.size();
  if (is_text_name(path)) {
    TextError error;
    auto bytes = from_text(std::string_view(data.data(), data.size()), &error);
    if (!bytes) {
      result.status = Loaded::Status::bad_text;
      result.message = path + ":" + (error.line > 0 ? std::to_string(error.line) + ":" : "") + " " + error.message;
      return result;
    }
    result.bytes = *bytes;
  } else {
    if (data.size() != static_cast<std::size_t>(kFileSize)) {
      result.status = Loaded::Status::wrong_size;
      result.message = path + ": " + std::to_string(data.size()) + " bytes, not 300";
      return result;
    }
    std::memcpy(result.bytes.data(), data.data(), kFileSize);
  }
  result.status = Loaded::Status::ok;
  return result;
}

bool save(const std::string& path, const Bytes& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary);
  if (is_text_name(path))
    out << to_text(bytes);
  else
    out.write(reinterpret_cast<const char*>(bytes.data()), kFileSize);
  out.close();
  if (!out) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace stage
