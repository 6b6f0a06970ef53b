// The world map on a headless director with the generated assets, a
// temporary writable folder and a fixed clock: the globals are set by the
// test, then the menu is built as the splash builds it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/app_delegate.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "menu/menu_layer.h"
#include "state/globals.h"
#include "state/save_files.h"

class MenuTest : public ::testing::Test {
 protected:
  static constexpr int64_t kClock = 1000000;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tess-menu-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    reset_globals();
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    engine::FileUtils::instance().set_writable_path(dir_.string() + "/");
    engine::clock::set_fixed(kClock);
    engine::AudioEngine::instance().set_backend(&audio);
    for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
    load_global_state();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::AudioEngine::instance().set_backend(nullptr);
    engine::clock::set_real();
    std::filesystem::remove_all(dir_);
  }

  // Builds the menu scene and shows it.
  MenuLayer* open_menu() {
    auto& director = engine::Director::instance();
    director.run_with_scene(create_menu_scene());
    if (director.next_scene()) director.step_frame();
    return menu();
  }
  MenuLayer* menu() const {
    engine::Scene* scene = engine::Director::instance().running_scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<MenuLayer*>(scene->children().front());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step_frame();
  }
  // Cleared with three stars up to `current`, which is the stage to play.
  // Both packages count as bought, so no package offer covers the map.
  static void progress_up_to(int current) {
    for (int i = 0; i < kStageCount; ++i) ex_cProb[i] = i < current ? 3 : i == current ? kProbCurrent : kProbLocked;
    ex_nProbIdx = static_cast<int16_t>(current);
    ex_cInfo[4] = 0x11;
  }
  // A visible item with the tag under node, not looking into `skip`.
  static engine::MenuItem* item(engine::Node* node, int tag, const engine::Node* skip = nullptr) {
    for (engine::Node* child : node->children()) {
      if (child == skip) continue;
      auto* found = dynamic_cast<engine::MenuItem*>(child);
      if (found && found->tag() == tag && found->is_visible()) return found;
      if (engine::MenuItem* deeper = item(child, tag, skip)) return deeper;
    }
    return nullptr;
  }
  // Presses a visible item (outside the map unless root is given); false
  // when there is none or its menu is disabled.
  bool press(int tag, engine::Node* root = nullptr) {
    engine::MenuItem* found = root ? item(root, tag) : item(menu(), tag, menu()->map_view);
    if (!found) return false;
    for (engine::Node* p = found->parent(); p; p = p->parent())
      if (auto* owner = dynamic_cast<engine::Menu*>(p)) {
        if (!owner->is_enabled()) return false;
        break;
      }
    found->activate();
    return true;
  }
  void key_back() {
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_key(engine::KeyCode::back, true);
    events.dispatch_key(engine::KeyCode::back, false);
  }
  // The name of the frame a sprite shows; "" for none.
 public:
  static std::string frame_name(const engine::Node* node) { return frame_of(node); }
  static std::string frame_of(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->sprite_frame()) return "";
    for (const std::string& name : engine::SpriteFrameCache::instance().frame_names())
      if (engine::SpriteFrameCache::instance().get_sprite_frame_by_name(name) == sprite->sprite_frame()) return name;
    return "?";
  }
  // The number a row of digit pictures of `pattern` ("num_move%d.webp") on
  // node shows, read left to right; -1 when none.
  static int64_t digits_shown(const engine::Node* node, const std::string& prefix) {
    std::vector<std::pair<float, int>> found;
    for (const engine::Node* child : node->children()) {
      const std::string name = frame_of(child);
      if (!child->is_visible() || name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
      const char digit = name[prefix.size()];
      if (digit >= '0' && digit <= '9') found.push_back({child->position_x(), digit - '0'});
    }
    if (found.empty()) return -1;
    std::sort(found.begin(), found.end());
    int64_t value = 0;
    for (const auto& [x, d] : found) value = value * 10 + d;
    return value;
  }

 protected:
  std::filesystem::path dir_;
  engine::RecordingAudioBackend audio;
};
