/*
 * Resolves asset names to paths, reads whole files into memory and settles where per-user data
 * goes. Each lookup passes is_allowed first, then a relative name is joined to the assets root and
 * an absolute one is used as given. Successful lookups are kept in three caches guarded by
 * found_lock_, which hold only until set_assets_root clears them. Disk checks run outside that
 * lock.
 */
#include "engine/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/bounded_read.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string with_slash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// An empty path stays empty, since callers read that as "not set". Anything else becomes absolute
// and normalised with one trailing slash, the form lies_under needs for its prefix test.
std::string absolute_folder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) absolute = fs::path(path);
  return with_slash(absolute.lexically_normal().string());
}

// Compares whole components, so "gfx/.." is refused (the piece from 4 to 6 is "..") while "a..b"
// passes.
bool has_parent_component(const std::string& name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// The folder must end in '/': "/data/assets-old/x" then does not match "/data/assets/". An empty
// folder would be a prefix of everything, so it is turned down first.
bool lies_under(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  std::string normal = fs::path(path).lexically_normal().string();
  return normal.compare(0, folder.size(), folder) == 0;
}

// A relative XDG_DATA_HOME is ignored and HOME is tried next; /tmp is the last resort.
std::string default_writable_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return with_slash(xdg) + "tessolvane/";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return with_slash(home) + ".local/share/tessolvane/";
  return "/tmp/tessolvane/";
}

}  // namespace

// Never deleted, so it can still be used while other static objects are being destroyed at exit.
FileUtils& FileUtils::instance() {
  static FileUtils* files = new FileUtils;
  return *files;
}

void FileUtils::set_assets_root(std::string root) {
  assets_root_ = absolute_folder(root);
  std::lock_guard<std::mutex> lock(found_lock_);
  found_.clear();
  found_absolute_.clear();
  allowed_absolute_.clear();
}

bool FileUtils::found_under_root(const std::string& path) const {
  std::lock_guard<std::mutex> lock(found_lock_);
  return found_absolute_.count(path) != 0;
}

void FileUtils::remember_under_root(const std::string& path) const {
  std::lock_guard<std::mutex> lock(found_lock_);
  found_absolute_.insert(path);
}

// Only hits are stored, so a file that appears later is still found. If two threads miss together,
// both check the disk and emplace keeps the first entry.
std::string FileUtils::found_asset(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(found_lock_);
    if (auto it = found_.find(name); it != found_.end()) return it->second;
  }
  std::string candidate = assets_root_ + name;
  std::error_code ec;
  if (!fs::is_regular_file(candidate, ec)) return {};
  std::lock_guard<std::mutex> lock(found_lock_);
  found_.emplace(name, candidate);
  return candidate;
}

// Says nothing about whether the file exists. The ".." test comes before the caches and the prefix
// checks, and applies to absolute names too.
bool FileUtils::is_allowed(const std::string& name) const {
  if (name.empty() || has_parent_component(name)) return false;
  if (name[0] != '/') return true;
  {
    std::lock_guard<std::mutex> lock(found_lock_);
    if (found_absolute_.count(name) || allowed_absolute_.count(name)) return true;
  }
  // Absolute: only paths the engine builds itself, under its own folders.
  std::string root = assets_root_.empty() ? absolute_folder(".") : assets_root_;
  if (lies_under(name, root)) {
    std::lock_guard<std::mutex> lock(found_lock_);
    allowed_absolute_.insert(name);
    return true;
  }
  // A match here is not cached, because set_writable_path clears none of the caches.
  std::string writable = writable_path_.empty() ? default_writable_path() : writable_path_;
  return lies_under(name, writable);
}

std::string FileUtils::full_path_for_filename(const std::string& name) const {
  if (!is_allowed(name) || name[0] == '/') return name;
  std::string found = found_asset(name);
  return found.empty() ? name : found;
}

bool FileUtils::is_file_exist(const std::string& name) const {
  if (!is_allowed(name)) return false;
  if (name[0] != '/') return !found_asset(name).empty();
  if (found_under_root(name)) return true;
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) return false;
  // The writable folder changes under the game; the assets root does not.
  const std::string root = assets_root_.empty() ? absolute_folder(".") : assets_root_;
  if (lies_under(name, root)) remember_under_root(name);
  return true;
}

// An empty result can also mean an empty file; is_file_exist tells the two apart.
std::vector<uint8_t> FileUtils::get_data_from_file(const std::string& name) const {
  if (!is_file_exist(name)) return {};
  // The check above and the open below are two steps: what is opened is
  // checked again, and read only up to a size no asset comes near.
  BoundedRead read = read_bounded(name[0] == '/' ? name : assets_root_ + name, kAssetLimit);
  if (!read.ok || read.too_large) return {};
  return std::vector<uint8_t>(read.data.begin(), read.data.end());
}

std::string FileUtils::get_string_from_file(const std::string& name) const {
  std::vector<uint8_t> data = get_data_from_file(name);
  return std::string(data.begin(), data.end());
}

void FileUtils::set_writable_path(std::string path) {
  writable_path_ = absolute_folder(path);
  writable_created_ = false;
}

// Const, yet it fills in the default and creates the folder on the first call for each path;
// set_writable_path rearms the creation.
std::string FileUtils::writable_path() const {
  if (writable_path_.empty()) writable_path_ = default_writable_path();
  if (!writable_created_) {
    std::error_code ec;
    fs::create_directories(writable_path_, ec);
    writable_created_ = true;
  }
  return writable_path_;
}

}  // namespace engine
