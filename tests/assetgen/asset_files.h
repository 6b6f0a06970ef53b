// Helpers the generated-asset tests share: where the build tree's assets are
// and how to read them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen::testing_support {

inline std::filesystem::path asset_dir() { return TESS_ASSET_DIR; }

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> manifest_lines(const std::filesystem::path& dir) {
  std::istringstream in(read_text(dir / "manifest.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The files the manifest lists (its "frame" lines left out).
inline std::vector<std::string> manifest_files(const std::filesystem::path& dir) {
  std::vector<std::string> files;
  for (const std::string& line : manifest_lines(dir)) {
    if (line.rfind("frame ", 0) != 0) files.push_back(line);
  }
  return files;
}

// Width and height from a PNG's IHDR chunk.
inline bool png_size(const std::filesystem::path& path, int& width, int& height) {
  const std::string bytes = read_text(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return true;
}

}  // namespace assetgen::testing_support
