#include "engine/user_default.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#include "engine/bounded_read.h"
#include "engine/file_utils.h"
#include "engine/json_depth.h"

namespace engine {
namespace {

// Far more than any settings file holds.
constexpr std::size_t kSettingsLimit = 1 << 20;

bool write_all(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take less than asked: if 4 of 10 bytes go out, the loop comes round for the other
    // 6.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

UserDefault& UserDefault::instance() {
  static UserDefault* settings = new UserDefault;
  return *settings;
}

std::string UserDefault::file_path() const { return FileUtils::instance().writable_path() + "settings.json"; }

void UserDefault::ensure_loaded() {
  std::string path = file_path();
  // A changed writable directory (tests) means another file.
  if (loaded_ && loaded_from_ == path) return;
  values_ = nlohmann::json::object();
  // A settings file is a few hundred bytes; anything that is no regular file counts as none.
  const BoundedRead read = read_bounded(path, kSettingsLimit);
  if (read.ok) {
    const std::string& text = read.data;
    const bool too_deep = read.too_large || json_depth(text) > kJsonDepthLimit;
    nlohmann::json parsed = too_deep ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
    } else {
      // The defaults are used, and the next flush must not wipe out what may
      // be the player's only copy: the file is kept aside under another name.
      const std::string aside = path + ".bad";
      const bool kept = std::rename(path.c_str(), aside.c_str()) == 0;
      std::fprintf(stderr, "engine: settings file %s %s; using defaults%s%s\n", path.c_str(),
                   read.too_large ? "is too large"
                   : too_deep     ? "is nested too deeply"
                                  : "is unreadable",
                   kept ? ", the file is kept as " : "", kept ? aside.c_str() : "");
    }
  }
  loaded_from_ = path;
  loaded_ = true;
  dirty_ = false;
}

std::string UserDefault::get_string_for_key(const std::string& key, const std::string& default_value) {
  ensure_loaded();
  auto it = values_.find(key);
  // A value of another type counts as missing: a key holding the number 42 gives the default here.
  return it != values_.end() && it->is_string() ? it->get<std::string>() : default_value;
}

void UserDefault::set_string_for_key(const std::string& key, const std::string& value) {
  ensure_loaded();
  values_[key] = value;
  dirty_ = true;
}

int UserDefault::get_integer_for_key(const std::string& key, int default_value) {
  ensure_loaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return default_value;
  // Unsigned values are split off first because a huge one read as int64_t could turn negative.
  // Out-of-range numbers give the default instead of wrapping: 3000000000 is above 2147483647.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    return v > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? default_value : static_cast<int>(v);
  }
  auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return default_value;
  return static_cast<int>(v);
}

void UserDefault::set_integer_for_key(const std::string& key, int value) {
  ensure_loaded();
  values_[key] = value;
  dirty_ = true;
}

bool UserDefault::get_bool_for_key(const std::string& key, bool default_value) {
  ensure_loaded();
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : default_value;
}

void UserDefault::set_bool_for_key(const std::string& key, bool value) {
  ensure_loaded();
  values_[key] = value;
  dirty_ = true;
}

double UserDefault::get_double_for_key(const std::string& key, double default_value) {
  ensure_loaded();
  auto it = values_.find(key);
  // Integers are accepted too, so a 2 in the file reads as 2.0.
  return it != values_.end() && it->is_number() ? it->get<double>() : default_value;
}

void UserDefault::set_double_for_key(const std::string& key, double value) {
  ensure_loaded();
  values_[key] = value;
  dirty_ = true;
}

bool UserDefault::has_key(const std::string& key) {
  ensure_loaded();
  return values_.contains(key);
}

void UserDefault::delete_value_for_key(const std::string& key) {
  ensure_loaded();
  // Deleting an unknown key changes nothing and leaves dirty_ alone.
  if (values_.erase(key) > 0) dirty_ = true;
}

bool UserDefault::flush() {
  ensure_loaded();
  std::string folder = FileUtils::instance().writable_path();
  std::string path = folder + "settings.json";
  // A text that is not UTF-8 (a country code from the host, say) is saved with
  // its bad bytes replaced: throwing here would end the game.
  std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // A crash at any point leaves either the old file or the new one, never half of one.
  std::string temp = folder + ".settings.json.XXXXXX";
  // mkstemp fills in the X characters within temp itself, so temp names the real file from here
  // on. It lies in the same folder because a rename is atomic only within one file system.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // The contents must be on disk before the rename, or a power loss could leave the final name on
  // an incomplete file.
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  // close stands first so that it runs even when writing has failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    std::fprintf(stderr, "engine: could not write %s\n", path.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. Failure here is ignored, as the new file
  // is already in place.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  dirty_ = false;
  return true;
}

void UserDefault::reload() {
  // Forces a fresh read of the file, so changes not yet flushed are lost.
  loaded_ = false;
  ensure_loaded();
}

}  // namespace engine
