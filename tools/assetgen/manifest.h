// The list of every asset name the game can ask for: files by their path
// under the output folder, sprite-sheet frames as "frame <sheet> <name>".
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

class Manifest {
 public:
  // Both are safe to call from several generator threads at once.
  void add_file(const std::string& relative_path);
  void add_frame(const std::string& sheet_path, const std::string& frame_name);

  // Sorted, so the order the threads finished in never shows.
  std::vector<std::string> lines() const;
  void write(const std::filesystem::path& path) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace assetgen
