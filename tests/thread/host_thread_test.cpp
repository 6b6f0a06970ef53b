// The host's calls from a thread of its own, at a high rate, against the
// frame loop: every purchase and reward is credited exactly once, every
// message reaches a frame once and in order, and no frame ever sees the state
// change under it. Run under ThreadSanitizer (the tsan preset), which also
// reports any access the locks do not cover.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/host_entry.h"
#include "state/host_queue.h"
#include "state/save_files.h"
#include "state/state_lock.h"

namespace {

constexpr int kCalls = 3000;

std::vector<int8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(HostThread, CallsLandBetweenFramesAndEachCountsOnce) {
  // Every credit writes the item file: in memory when the machine has it.
  const std::filesystem::path tmp =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const auto dir = tmp / ("tess-thread-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::FileUtils::instance().set_writable_path(dir.string() + "/");
  engine::clock::set_fixed(1000000);
  reset_globals();
  set_host_transport(nullptr);
  load_global_state();
  const int32_t gold_at_start = ex_nGold;

  auto& director = engine::Director::instance();
  director.reset();
  director.set_frame_lock(&g_StateLock());
  engine::Scene* scene = engine::Scene::create();
  std::vector<int> received;
  int torn_frames = 0;
  // What a scene's per-frame step does: read the state, take one message.
  scene->schedule(
      [&](float) {
        const int32_t gold = ex_nGold;
        const int16_t hammer = ex_nItem[0];
        std::this_thread::yield();
        if (take_frame_message()) received.push_back(std::stoi(std::string(ex_cMultiPlayMsg + 1, 5)));
        if (ex_nGold != gold || ex_nItem[0] != hammer) ++torn_frames;
      },
      0, "step");
  director.run_with_scene(scene);

  std::atomic<bool> done{false};
  std::thread host([&] {
    std::vector<int32_t> numbers(7, 0);
    std::vector<int8_t> saved(5003, 0);
    for (int i = 0; i < kCalls; ++i) {
      host_entry::setCharge(1);
      host_entry::setReward(2);
      if (i % 3 == 0) {
        char message[7];
        std::snprintf(message, sizeof message, "m%05d", i);
        // A host does not flood faster than the game reads: wait while a backlog stands.
        while (getMessageCount() > 64) std::this_thread::yield();
        host_entry::setGooPlayMessage(bytes(message));
      }
      if (i % 50 == 0) host_entry::setSavedData(numbers, saved);  // a cloud save of nothing new
      if (i % 100 == 0) host_entry::setCharge(5001);
    }
    done = true;
  });
  while (!done || getMessageCount() > 0) director.step_frame();
  host.join();
  director.reset();

  EXPECT_EQ(torn_frames, 0);
  EXPECT_EQ(ex_nGold, gold_at_start + 3 * kCalls);
  EXPECT_EQ(ex_nItem[0], 2 + 3 * (kCalls / 100));
  ASSERT_EQ(received.size(), static_cast<size_t>((kCalls + 2) / 3));
  for (size_t k = 0; k < received.size(); ++k) ASSERT_EQ(received[k], static_cast<int>(3 * k)) << "message " << k;
  std::filesystem::remove_all(dir);
}

}  // namespace
