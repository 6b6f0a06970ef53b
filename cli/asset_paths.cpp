/*
 * Tries three folders relative to the running binary, found through its /proc link, and falls back
 * to a path relative to the working directory.
 */
#include "cli/asset_paths.h"

#include <filesystem>

std::string find_assets_dir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "../assets", dir / "assets", dir / "../share/tessolvane/assets"})
      if (fs::exists(candidate / "manifest.txt", ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return "assets";
}
