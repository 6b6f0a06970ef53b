// A writable assets folder for tests: every generated asset linked in, plus
// whatever stage files the test writes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class TempAssets {
 public:
  TempAssets() {
    root_ = std::filesystem::temp_directory_path() /
            ("tess-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    for (const auto& entry : std::filesystem::directory_iterator(TESS_ASSET_DIR)) {
      if (entry.path().filename() == "data") continue;
      std::filesystem::create_symlink(entry.path(), root_ / entry.path().filename());
    }
  }
  ~TempAssets() { std::filesystem::remove_all(root_); }
  std::string root() const { return root_.string(); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    FILE* f = std::fopen((root_ / name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

 private:
  std::filesystem::path root_;
  static inline int counter_ = 0;
};

// A 300-byte stage, all 'S' cells with a 'Q' refill row, built up by a test.
struct StageBytes {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(300, 0);
  StageBytes() {
    for (int x = 0; x < 9; ++x) {
      bytes[x] = 'Q';
      bytes[90 + x] = 'Q';
      for (int y = 1; y <= 9; ++y) cell(x, y) = 'S';
    }
    bytes[261] = 20;  // moves
    bytes[262] = 1;   // goal: red jewels
    bytes[263] = 15;
    const uint8_t weights[5] = {17, 17, 17, 17, 16};
    for (int i = 0; i < 5; ++i) bytes[270 + i] = bytes[276 + i] = weights[i];
    bytes[292] = 40;
    bytes[293] = 70;
    target("005000");
  }
  uint8_t& cell(int x, int y) { return bytes[9 + 9 * (y - 1) + x]; }
  uint8_t& overlay(int x, int y) { return bytes[99 + 9 * (y - 1) + x]; }
  uint8_t& param(int x, int y) { return bytes[180 + 9 * (y - 1) + x]; }
  void target(const char six[7]) {
    for (int i = 0; i < 6; ++i) bytes[294 + i] = static_cast<uint8_t>(six[i]);
  }
};
