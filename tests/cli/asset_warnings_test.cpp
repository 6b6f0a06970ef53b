// The artist's asset check warns of what the game reads but will not draw as
// made (frames off their page, sizes no picture has, a page that is not the
// size its sheet says, names given twice), finds a relative atlas beside a
// relative skeleton, and takes only a finite time for a pose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/asset_commands.h"
#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

// Result of one command run. Warnings go to out and leave the status at 0; a refused file gives 1
// with the reason in err; an unusable argument gives 2.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome asset(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_asset_command(args, out, err);
  return {status, out.str(), err.str()};
}

// Gives each test its own folder of good copies, beside which it writes the faulty files it needs.
// Tests may change the current folder, as TearDown puts it back.
class AssetWarnings : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, hence a non-const string
    // and data().
    std::string pattern = (fs::temp_directory_path() / "tess-asset-warnings-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    const fs::path game = fs::path(TESS_ASSET_DIR) / "ani/game";
    // A 112 x 48 page, and a sheet page of 1392 x 1440.
    fs::copy_file(game / "portal_b_top.png", dir_ / "page.png");
    fs::copy_file(game / "portal_b_top.json", dir_ / "portal.json");
    fs::copy_file(game / "portal_b_top.atlas", dir_ / "portal.atlas");
    // The same picture is copied again under its own name, because portal.atlas is copied with its
    // text unchanged; page.png is the name the handwritten atlas uses.
    fs::copy_file(game / "portal_b_top.png", dir_ / "portal_b_top.png");
    fs::copy_file(fs::path(TESS_ASSET_DIR) / "gfx/dice.png", dir_ / "sheet.png");
    old_cwd_ = fs::current_path();
    engine::FileUtils::instance().set_assets_root("");
  }
  void TearDown() override {
    // Leave the scratch folder before deleting it, or the process would be standing in a folder
    // that no longer exists and later relative paths would fail.
    fs::current_path(old_cwd_);
    engine::FileUtils::instance().set_assets_root("");
    fs::remove_all(dir_);
  }
  fs::path dir_, old_cwd_;
};

// Text of one atlas region. The size doubles as orig with a zero offset, so the region has no
// trimmed margin.
std::string region(const std::string& name, const std::string& xy, const std::string& size, bool rotate = false) {
  return name + "\n  rotate: " + (rotate ? "true" : "false") + "\n  xy: " + xy + "\n  size: " + size +
         "\n  orig: " + size + "\n  offset: 0, 0\n  index: -1\n";
}

TEST_F(AssetWarnings, AnAtlasOffItsPageOrNamingARegionTwiceIsWarnedOf) {
  // The atlas claims a width of 200 but the picture has 112. "wide" ends at 80 + 40 = 120, inside
  // the claim yet off the picture, so its warning shows that the picture's size decides. "turned"
  // ends at 40 + 60 = 100 and 36 + 10 = 46, which fits; unturned it would reach 96 on a page 48
  // high. Both "fits" entries lie inside, so only the repeated name is reported.
  std::ofstream(dir_ / "bad.atlas") << "page.png\nsize: 200,48\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                    << region("fits", "2, 2", "76, 34") << region("wide", "80, 30", "40, 10")
                                    << region("turned", "40, 36", "10, 60", true) << region("fits", "2, 2", "10, 10");
  const Outcome o = asset({"check", (dir_ / "bad.atlas").string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("warning: page page.png is 200x48 in the atlas but its picture is 112x48"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("warning: region wide lies outside its page page.png"), std::string::npos) << o.out;
  // Turned, it lies across the page: 60 wide and 10 high.
  EXPECT_EQ(o.out.find("region turned lies"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("warning: region fits is listed twice"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("region fits lies"), std::string::npos) << o.out;
}

// One sheet entry, untrimmed and unrotated: rect serves as both the frame and the sourceColorRect.
std::string frame(const std::string& name, const std::string& rect, const std::string& size) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
         "<key>sourceColorRect</key><string>" +
         rect + "</string><key>sourceSize</key><string>" + size + "</string></dict>";
}

TEST_F(AssetWarnings, ASheetOffItsPageWithImpossibleSizesOrTwiceANameIsWarnedOf) {
  // "off" ends at 1300 + 121 = 1421, past the picture's 1392. "huge" is 2147483648 wide, one more
  // than a signed 32-bit integer holds. The size in the metadata is 8 too wide.
  std::ofstream(dir_ / "bad.plist")
      << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)"
      << frame("ok.webp", "{{2,2},{121,139}}", "{121,139}") << frame("off.webp", "{{1300,2},{121,139}}", "{121,139}")
      << frame("huge.webp", "{{0,0},{2147483648,10}}", "{2147483648,10}")
      << frame("ok.webp", "{{2,2},{10,10}}", "{10,10}")
      << R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
      << R"(<key>size</key><string>{1400,1440}</string>)"
      << R"(<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
  const Outcome o = asset({"check", (dir_ / "bad.plist").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* warning :
       {"warning: frame off.webp lies outside its page", "warning: frame huge.webp has a size or place no picture has",
        "warning: frame ok.webp is listed twice; the last is used",
        "warning: the sheet says its page is 1400x1440 but the picture is 1392x1440"})
    EXPECT_NE(o.out.find(warning), std::string::npos) << warning << "\n" << o.out;
  // Both ok.webp rectangles fit, the larger ending at 123 by 141, so the repeated name must not
  // bring a page warning too.
  EXPECT_EQ(o.out.find("frame ok.webp lies"), std::string::npos) << o.out;

  // An endless size is no number the sheet reader takes at all.
  std::ofstream(dir_ / "endless.plist")
      << R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)"
      << frame("endless.webp", "{{0,0},{inf,10}}", "{inf,10}")
      << R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
      << R"(<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
  // Unlike the huge but finite width above, which only warns, this one has the whole sheet refused
  // with status 1.
  const Outcome endless = asset({"check", (dir_ / "endless.plist").string()});
  EXPECT_EQ(endless.status, 1);
  EXPECT_NE(endless.err.find("frame 'endless.webp' is malformed"), std::string::npos) << endless.err;
}

// Both names relative to the current folder: the atlas is found beside the skeleton.
TEST_F(AssetWarnings, ARelativeAtlasIsFoundBesideARelativeSkeleton) {
  // From here bare file names resolve inside the scratch folder.
  fs::current_path(dir_);
  const Outcome o = asset({"check", "portal.json", "--atlas", "portal.atlas"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("skeleton portal.json"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("warning"), std::string::npos) << o.out;
}

TEST_F(AssetWarnings, APoseTakesAFiniteTime) {
  fs::current_path(dir_);
  // 1e999 is written as an ordinary number but exceeds the range of a double, so checking for the
  // words nan and inf would not be enough.
  for (const char* time : {"nan", "inf", "-inf", "1e999"}) {
    const Outcome o =
        asset({"pose", "portal.json", "--atlas", "portal.atlas", "--animation", "animation", "--time", time});
    // Status 2, not 1: the argument is at fault, not a file.
    EXPECT_EQ(o.status, 2) << time;
    // JSON has no NaN or infinity, and nlohmann::json writes them as null, so a null here would
    // mean a pose was worked out from the bad time.
    EXPECT_EQ(o.out.find("null"), std::string::npos) << o.out;
  }
  // The same command with a finite time succeeds, so the refusals above come from the time alone.
  const Outcome o =
      asset({"pose", "portal.json", "--atlas", "portal.atlas", "--animation", "animation", "--time", "0.5"});
  EXPECT_EQ(o.status, 0) << o.err;
}

}  // namespace
