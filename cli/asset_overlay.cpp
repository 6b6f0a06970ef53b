/*
 * Builds a temporary assets folder that mirrors a base folder through links, so that one stage
 * file can be swapped for other bytes. create sets up the mirror, replace puts in a file after
 * undoing the previous swap, and the destructor deletes the folder.
 */
#include "cli/asset_overlay.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::unique_ptr<AssetOverlay> AssetOverlay::create(const std::string& base, std::string* error) {
  std::error_code ec;
  const fs::path base_dir = fs::absolute(base, ec);
  if (ec || !fs::is_regular_file(base_dir / "manifest.txt", ec)) {
    *error = "no generated assets in " + base + " (manifest.txt is missing)";
    return nullptr;
  }
  // mkdtemp writes the final name over the X's in place, so pattern holds the real path
  // afterwards.
  std::string pattern = (fs::temp_directory_path(ec) / "tess-assets-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    *error = "cannot make a temporary assets folder";
    return nullptr;
  }
  const fs::path root(pattern);
  // The stage folder is real so that one file in it can be swapped; the rest are links.
  for (const auto& entry : fs::directory_iterator(base_dir, ec)) {
    const fs::path name = entry.path().filename();
    if (name == "data" && entry.is_directory()) {
      fs::create_directory(root / name, ec);
      for (const auto& file : fs::directory_iterator(entry.path(), ec))
        fs::create_symlink(file.path(), root / name / file.path().filename(), ec);
    } else {
      fs::create_symlink(entry.path(), root / name, ec);
    }
  }
  // Makes sure the folder exists even when the base has none.
  fs::create_directories(root / "data", ec);
  return std::unique_ptr<AssetOverlay>(new AssetOverlay(base_dir.string(), root.string() + "/"));
}

AssetOverlay::~AssetOverlay() {
  std::error_code ec;
  // remove_all deletes links without following them, so the base's files stay.
  fs::remove_all(root_, ec);
}

void AssetOverlay::restore() {
  if (replaced_.empty()) return;
  std::error_code ec;
  const fs::path target = fs::path(root_) / replaced_;
  fs::remove(target, ec);
  const fs::path original = fs::path(base_) / replaced_;
  // A name the base does not have is just removed, with no link put back.
  if (fs::exists(original, ec)) fs::create_symlink(original, target, ec);
  replaced_.clear();
}

bool AssetOverlay::replace(const std::string& name, const stage::Bytes& bytes, std::string* error) {
  restore();
  std::error_code ec;
  const fs::path target = fs::path(root_) / name;
  fs::create_directories(target.parent_path(), ec);
  // The link has to go first, as opening it for writing would overwrite the base's own file.
  fs::remove(target, ec);
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    *error = "cannot write " + target.string();
    return false;
  }
  replaced_ = name;
  return true;
}
