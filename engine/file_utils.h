// Finding and reading asset files, and the per-user writable directory.
//
// Asset names are relative to the assets root ("gfx/objects.plist"). They
// never escape it: names with ".." components are refused, and absolute paths
// are only read when they lie under the assets root or the writable directory
// (the engine builds such full paths itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& instance();

  // Stored with a trailing '/'; empty means the current directory.
  void set_assets_root(std::string root);
  const std::string& assets_root() const { return assets_root_; }

  // The full path under the assets root when the file exists; an absolute
  // path is returned as it is; otherwise the name comes back unchanged. The
  // assets root is read-only, so a file once found is not looked up again
  // (until the root changes); a missing one is looked for every time.
  std::string full_path_for_filename(const std::string& name) const;
  bool is_file_exist(const std::string& name) const;
  // Empty on failure, and for a file larger than any asset (kAssetLimit).
  static constexpr std::size_t kAssetLimit = std::size_t{256} << 20;
  std::vector<uint8_t> get_data_from_file(const std::string& name) const;
  std::string get_string_from_file(const std::string& name) const;

  // Stored with a trailing '/'; created on first use.
  void set_writable_path(std::string path);
  // Default: $XDG_DATA_HOME/tessolvane/ or ~/.local/share/tessolvane/.
  std::string writable_path() const;

  // True for names an asset lookup accepts.
  bool is_allowed(const std::string& name) const;

 private:
  FileUtils() = default;
  // The full path of an asset name found under the root; empty when not (yet) found.
  std::string found_asset(const std::string& name) const;
  // Absolute paths of files found under the assets root (the engine's own
  // page and atlas paths): neither normalised nor looked up again.
  bool found_under_root(const std::string& path) const;
  void remember_under_root(const std::string& path) const;
  std::string assets_root_;
  mutable std::mutex found_lock_;
  mutable std::unordered_map<std::string, std::string> found_;
  mutable std::unordered_set<std::string> found_absolute_;
  mutable std::unordered_set<std::string> allowed_absolute_;  // lie under the root, found or not
  mutable std::string writable_path_;
  mutable bool writable_created_ = false;
};

}  // namespace engine
