// Shared helpers for the engine tests: a fresh Director with a running scene,
// a temporary folder, and small picture headers the headless backend can size.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"

namespace engine_test {

// Gives engine tests a clean start: a temporary folder that lives as long as its TempDir, minimal
// PNG bytes, and a fixture that resets the shared Director around each test. EngineTest puts an
// empty scene in place before the body runs, and tests then advance time through step(), one
// sixtieth of a second per frame. scene_ is a plain pointer, valid only while the Director keeps
// that scene.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine_test_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& content) const { write(name, bytes(content)); }
  void write(const std::string& name, const std::vector<uint8_t>& content) const {
    std::filesystem::path full = file(name);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  }
  static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

 private:
  std::string path_;
};

// The first bytes of a PNG file: signature and IHDR with the given size.
inline std::vector<uint8_t> png_header(uint32_t w, uint32_t h) {
  std::vector<uint8_t> d = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores sizes with the high byte first: 720 becomes 00 00 02 D0.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<uint8_t>(v >> shift));
  for (int i = 0; i < 5; ++i) d.push_back(0);
  return d;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    scene_ = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene_);
    // Drained after the Director has taken the scene; drained earlier, the pool would drop the
    // last reference and free it.
    engine::Director::instance().drain_autorelease_pool();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root("");
  }

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Director::instance().step_frame();
  }
  static int64_t frame() { return engine::Director::instance().frame_count(); }

  engine::Scene* scene_ = nullptr;
};

}  // namespace engine_test
