// The generator must write the same bytes every run, whatever the thread count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/assetgen/asset_files.h"

namespace assetgen {
namespace {

using testing_support::manifest_files;
using testing_support::read_text;

std::filesystem::path run_generator(const std::string& name, int threads) {
  // The process id keeps concurrent test runs (debug and sanitizer builds) apart.
  const std::filesystem::path out =
      std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(out);
  const std::string command = std::string("\"") + ASSETGEN_EXE + "\" --out \"" + out.string() + "\" --threads " +
                              std::to_string(threads) + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

TEST(Generator, TwoRunsWriteIdenticalBytes) {
  const std::filesystem::path a = run_generator("assetgen_run_a", 2);
  const std::filesystem::path b = run_generator("assetgen_run_b", 7);
  EXPECT_EQ(read_text(a / "manifest.txt"), read_text(b / "manifest.txt"));
  // Every file of either tree, so nothing written outside the manifest escapes.
  size_t compared = 0;
  for (const std::filesystem::path& root : {a, b}) {
    const std::filesystem::path other = root == a ? b : a;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
      ASSERT_TRUE(std::filesystem::exists(other / relative)) << relative << " is only in one run";
      EXPECT_EQ(read_text(entry.path()), read_text(other / relative)) << relative << " differs between runs";
      ++compared;
    }
  }
  EXPECT_GE(compared, 2 * manifest_files(a).size());
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

}  // namespace
}  // namespace assetgen
