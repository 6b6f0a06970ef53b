// The designer's asset tool: the project's own files pass clean, an artist's
// 4.x export is posed as worked out by hand, refused files say why.
#include "cli/asset_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome asset(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = run_asset_command(args, out, err);
  return {status, out.str(), err.str()};
}

class AssetCommandsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::FileUtils::instance().set_assets_root("");
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }
  // A scratch assets root holding the given files.
  void write_files(const std::vector<std::pair<std::string, std::string>>& files) {
    scratch_ = fs::temp_directory_path() / ("asset_commands_" + std::to_string(::getpid()));
    fs::create_directories(scratch_);
    for (const auto& [name, text] : files) std::ofstream(scratch_ / name, std::ios::binary) << text;
    engine::FileUtils::instance().set_assets_root(scratch_.string());
  }
  fs::path scratch_;
};

TEST_F(AssetCommandsTest, TheProjectsOwnAssetsLoadWithoutWarnings) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  int sheets = 0, skeletons = 0;
  for (const auto& entry : fs::recursive_directory_iterator(TESS_ASSET_DIR)) {
    const fs::path& path = entry.path();
    std::string name = fs::relative(path, TESS_ASSET_DIR).string();
    std::vector<std::string> args;
    if (path.extension() == ".plist") {
      args = {"check", name};
      ++sheets;
    } else if (path.extension() == ".json" && fs::exists(fs::path(path).replace_extension(".atlas"))) {
      args = {"check", name, "--atlas", fs::path(name).replace_extension(".atlas").string()};
      ++skeletons;
    } else {
      continue;
    }
    SCOPED_TRACE(name);
    Outcome run = asset(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
  }
  EXPECT_GT(sheets, 0);
  EXPECT_GT(skeletons, 0);
}

// A 4.x export as an artist's tool writes it: a sheared, absolute-curve arm,
// a one-value timeline and a rotation past 180 degrees.
constexpr const char* kExport = R"({
  "skeleton": {"hash": "x", "spine": "4.1.17", "width": 50, "height": 50},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 30, "x": 4, "y": 2, "rotation": 10, "shearX": 5}
  ],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": {"arm": {"arm": {"width": 8, "height": 8}}}}],
  "animations": {
    "wave": {"bones": {"arm": {
      "rotate": [{"value": 0, "curve": [0.3333333, 0, 0.6666667, 0]}, {"time": 1, "value": 300}],
      "translate": [{"x": 0, "y": 0, "curve": [0.6666667, 0, 1.3333333, 0, 0.6666667, 20, 1.3333333, 20]},
                    {"time": 2, "x": 40, "y": 20}],
      "scalex": [{"time": 0.5, "value": 1}, {"time": 1.5, "value": 3}],
      "shear": [{"x": 0, "y": 0}, {"time": 2, "x": 10, "y": -10}]
    }}}
  }
})";

TEST_F(AssetCommandsTest, PoseOfAHandMadeExportMatchesTheHandWorkedValues) {
  write_files({{"arm.json", kExport},
               {"arm.atlas", "arm.png\nsize: 16, 16\narm\n  bounds: 0, 0, 8, 8\n"},
               {"arm.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29)}});
  Outcome run = asset({"pose", "arm.json", "--atlas", "arm.atlas", "--animation", "wave", "--time", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json pose = nlohmann::json::parse(run.out);
  ASSERT_EQ(pose["bones"].size(), 2u);
  EXPECT_EQ(pose["bones"][0]["name"], "root");
  EXPECT_EQ(pose["bones"][0]["rotation"], 0);
  const nlohmann::json& arm = pose["bones"][1];
  EXPECT_EQ(arm["name"], "arm");
  // At 1 s: the rotation key is reached (10 + 300, the long way round, as 4.x
  // keeps it); x and y are half way in time along their curves (40 / 8 and
  // 20 * 7 / 8 over the setup 4, 2); scale x half way from 1 to 3; shear half
  // way, x on top of the setup 5.
  const std::pair<const char*, double> expected[] = {{"rotation", 310}, {"x", 9},        {"y", 19.5},    {"scale_x", 2},
                                                     {"scale_y", 1},    {"shear_x", 10}, {"shear_y", -5}};
  for (const auto& [key, value] : expected) EXPECT_NEAR(arm[key].get<double>(), value, 0.01) << key;

  run = asset({"pose", "arm.json", "--atlas", "arm.atlas", "--animation", "wave", "--time", "0.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Half way to 300 along a curve that starts slowly: 300 / 8.
  EXPECT_NEAR(nlohmann::json::parse(run.out)["bones"][1]["rotation"].get<double>(), 10 + 37.5, 0.01);
}

TEST_F(AssetCommandsTest, RefusedFilesExitOneWithTheReason) {
  write_files({{"arm.json", kExport}, {"bad.plist", "<plist><dict>"}});
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      {{"check", "arm.json", "--atlas", "arm.json"}, "arm.json: refused: line 1: expected the file name of a page"},
      {{"check", "bad.plist"}, "bad.plist: refused: not valid XML"},
      {{"check", "none.atlas"}, "none.atlas: refused: the file is missing"},
  };
  for (const Case& c : cases) {
    Outcome run = asset(c.args);
    EXPECT_EQ(run.status, 1) << c.reason;
    EXPECT_EQ(run.err.substr(0, c.reason.size()), c.reason);
  }
  EXPECT_EQ(asset({"pose", "arm.json"}).status, 2);
}

}  // namespace
