// Every state test starts from fresh globals and an empty writable directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/save_files.h"

// Stands in for the host: it stores each call instead of passing it on and reports success. The
// first argument is not kept. The arguments are copied, so a test can inspect them after the
// sender has returned.
class RecordingHost : public HostTransport {
 public:
  struct Call {
    std::string method, descriptor;
    std::vector<HostArg> args;
  };
  bool call_static(const char*, const char* method, const char* descriptor, const std::vector<HostArg>& args) override {
    calls.push_back({method, descriptor, args});
    return true;
  }
  std::vector<Call> calls;
};

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("tess-state-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run would turn a first start into a later one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::FileUtils::instance().set_writable_path(dir_.string() + "/");
    engine::clock::set_fixed(1000000);
    reset_globals();
    set_host_transport(&host_);
  }
  void TearDown() override {
    // The bridge holds a pointer to host_, which dies with the fixture, so it is detached first.
    set_host_transport(nullptr);
    engine::clock::set_real();
    std::filesystem::remove_all(dir_);
  }
  // A first start on an empty directory, as a fresh installation.
  void fresh_start();
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::vector<uint8_t> read_bytes(const char* name) const;
  void write_bytes(const char* name, const std::vector<uint8_t>& bytes) const;

  std::filesystem::path dir_;
  RecordingHost host_;
};

inline void StateTest::fresh_start() {
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(entry.path());
  reset_globals();
  load_global_state();
  host_.calls.clear();
}

// A missing file reads as empty, so a caller that indexes the result depends on the file being
// there.
inline std::vector<uint8_t> StateTest::read_bytes(const char* name) const {
  std::vector<uint8_t> out;
  if (FILE* f = std::fopen(path(name).c_str(), "rb")) {
    // An int keeps EOF apart from a byte of 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return out;
}

inline void StateTest::write_bytes(const char* name, const std::vector<uint8_t>& bytes) const {
  FILE* f = std::fopen(path(name).c_str(), "wb");
  // A failed assertion leaves only this helper, and the calling test runs on.
  ASSERT_NE(f, nullptr);
  // An empty vector still leaves a file of zero bytes, because opening it has created or truncated
  // it.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}
