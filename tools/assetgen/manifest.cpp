/*
 * Gathers asset names under a mutex and writes them as sorted text, one per line.
 */
#include "tools/assetgen/manifest.h"

#include <algorithm>

#include "tools/assetgen/canvas.h"

namespace assetgen {

void Manifest::add_file(const std::string& relative_path) {
  std::lock_guard lock(mutex_);
  lines_.push_back(relative_path);
}

void Manifest::add_frame(const std::string& sheet_path, const std::string& frame_name) {
  std::lock_guard lock(mutex_);
  lines_.push_back("frame " + sheet_path + " " + frame_name);
}

std::vector<std::string> Manifest::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> sorted = lines_;
  std::sort(sorted.begin(), sorted.end());
  // unique drops only neighbouring repeats, so it relies on the sort above.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

// Takes no lock itself: lines() does, and the mutex cannot be locked twice by one thread.
void Manifest::write(const std::filesystem::path& path) const {
  std::string text;
  for (const std::string& line : lines()) text += line + "\n";
  write_file(path, text.data(), text.size());
}

}  // namespace assetgen
