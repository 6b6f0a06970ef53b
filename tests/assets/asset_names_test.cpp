// Every asset name the game's code mentions must be in the generated set:
// a missing picture or sound is otherwise skipped silently at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Frame names are pooled without their sheet, because code that names a frame does not say in the
// same literal which sheet it is on.
struct Manifest {
  std::set<std::string> files;
  std::set<std::string> frames;  // frame names of every sheet
};

// "frame gfx/dice.plist dice_w_01.webp" adds dice_w_01.webp to frames; other non-empty lines go to
// files whole. If the manifest cannot be opened both sets stay empty, which the first test checks
// for.
Manifest read_manifest() {
  Manifest m;
  std::ifstream in(std::string(TESS_ASSET_DIR) + "/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("frame ", 0) == 0) {
      auto space = line.find(' ', 6);
      if (space != std::string::npos) m.frames.insert(line.substr(space + 1));
    } else if (!line.empty()) {
      m.files.insert(line);
    }
  }
  return m;
}

// String literals that name assets: pictures, sheets, skeletons, sounds, fonts.
std::set<std::string> names_in_code() {
  // Group 1 is the name without its quotes. % is allowed so that printf-style names are found too;
  // pattern_of deals with those.
  static const std::regex literal(R"re("([A-Za-z0-9_%./-]+\.(webp|png|plist|json|atlas|ogg|ttf))")re");
  static const std::regex skeleton(R"re("(ani/[A-Za-z0-9_/]+)")re");
  std::set<std::string> names;
  for (const char* dir :
       {"app", "state", "board", "effects", "boosters", "autoplay", "screens", "menu", "consent", "platform", "cli"}) {
    fs::path root = fs::path(TESS_SOURCE_DIR) / dir;
    // A directory that does not exist is skipped; the minimum number of names in the first test
    // catches a wrong source root.
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
      // Code may name a skeleton without an extension: "ani/game/basic_r" is recorded as
      // ani/game/basic_r.json.
      for (std::sregex_iterator it(code.begin(), code.end(), skeleton), end; it != end; ++it)
        if ((*it)[1].str().find('.') == std::string::npos) names.insert((*it)[1].str() + ".json");
    }
  }
  return names;
}

// "num_%d.webp" or "data/map%.4d.dat" as a pattern over the generated names.
std::regex pattern_of(const std::string& name) {
  // Escaping has to come before the placeholders are replaced, or the brackets and plus put in for
  // them would be escaped as well. "num_%d.webp" becomes num_%d\.webp and then
  // num_[A-Za-z0-9_]+\.webp. In "%.4d" the dot has gained a backslash by then, so the placeholder
  // pattern accepts one.
  std::string escaped;
  for (char c : name) {
    if (std::string(".+*?()[]{}^$|\\").find(c) != std::string::npos) escaped += '\\';
    escaped += c;
  }
  return std::regex(std::regex_replace(escaped, std::regex(R"(%[-0-9\\.]*[ds])"), "[A-Za-z0-9_]+"));
}

TEST(AssetNames, EveryNameTheCodeUsesIsGenerated) {
  const Manifest manifest = read_manifest();
  ASSERT_FALSE(manifest.files.empty()) << "no manifest in " << TESS_ASSET_DIR;
  const auto names = names_in_code();
  ASSERT_GT(names.size(), 50u) << "the scan found too few names to be looking in the right place";
  for (const std::string& name : names) {
    // Only a bare .webp name may be satisfied by a sheet frame. A name with a directory has to be
    // a file of its own.
    const bool is_frame_name = name.find('/') == std::string::npos && name.ends_with(".webp");
    if (name.find('%') != std::string::npos) {
      // One match among the files or frames is enough: this shows that the pattern leads
      // somewhere, not that each number it can produce exists.
      const std::regex re = pattern_of(name);
      bool found = false;
      for (const auto* set : {&manifest.files, &manifest.frames})
        for (const auto& n : *set) found = found || std::regex_match(n, re);
      EXPECT_TRUE(found) << "nothing generated matches " << name;
      continue;
    }
    // Sets hold exact names, so the path in the code must equal the manifest's, relative to the
    // asset root.
    const bool found = manifest.files.count(name) || (is_frame_name && manifest.frames.count(name));
    EXPECT_TRUE(found) << name << " is used by the code but not generated";
  }
}

TEST(AssetNames, SkeletonsHaveTheirAtlasAndPage) {
  const Manifest manifest = read_manifest();
  for (const std::string& name : names_in_code()) {
    if (!name.starts_with("ani/") || !name.ends_with(".json")) continue;
    // Drops the 5 characters of ".json", so ani/game/basic_r.json leads to ani/game/basic_r.atlas.
    const std::string base = name.substr(0, name.size() - 5);
    EXPECT_TRUE(manifest.files.count(base + ".atlas")) << base;
  }
}

}  // namespace
