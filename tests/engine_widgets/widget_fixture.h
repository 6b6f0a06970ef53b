// Shared set-up for the widget tests: a fresh Director on a recording
// backend, and a scratch assets folder the test writes its files into.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_backend.h"
#include "engine/layer.h"
#include "engine/texture_cache.h"

namespace engine::testing {

// Records draws like the headless backend, and also clips and text requests.
// Pictures need not be real: their size is given by register_size (or 64 x
// 64), so tests lay sprites out with exact numbers.
class RecordingBackend : public HeadlessBackend {
 public:
  RecordingBackend() { set_recording(true); }

  std::shared_ptr<Texture> load_texture(const std::string& full_path) override {
    auto it = sizes_.find(std::filesystem::path(full_path).filename().string());
    Size size = it != sizes_.end() ? it->second : Size(64, 64);
    return std::make_shared<Texture>(static_cast<int>(size.width), static_cast<int>(size.height), full_path);
  }
  std::shared_ptr<Texture> render_text(const TextRequest& request) override {
    text_requests.push_back(request);
    if (!renders_text) return nullptr;
    // 10 x 20 pixels per character, one line: easy to predict.
    return std::make_shared<Texture>(static_cast<int>(10 * request.text.size()), 20, request.font_path);
  }
  void push_clip(const Rect& rect) override {
    clips.push_back(rect);
    HeadlessBackend::push_clip(rect);
  }
  void register_size(const std::string& file_name, Size size) { sizes_[file_name] = size; }

  bool renders_text = true;
  std::vector<TextRequest> text_requests;
  std::vector<Rect> clips;

 private:
  std::map<std::string, Size> sizes_;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    root_ = std::filesystem::temp_directory_path() / ("engine_widgets_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    FileUtils::instance().set_assets_root(root_.string());
    Director::instance().set_backend(&backend_);
  }

  void TearDown() override {
    Director::instance().reset();
    Director::instance().set_backend(nullptr);
    FileUtils::instance().set_assets_root("");
    std::filesystem::remove_all(root_);
  }

  // Writes an asset file under the scratch root.
  void write_file(const std::string& name, const std::string& contents = "x") {
    std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }

  // A picture asset of the given size (the recording backend reports it).
  void add_picture(const std::string& name, Size size) {
    write_file(name);
    backend_.register_size(std::filesystem::path(name).filename().string(), size);
  }

  // A running scene to hang nodes on.
  Scene* start_scene() {
    Scene* scene = Scene::create();
    Director::instance().run_with_scene(scene);
    return scene;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::instance().step_frame();
  }

  RecordingBackend backend_;
  std::filesystem::path root_;
};

}  // namespace engine::testing
