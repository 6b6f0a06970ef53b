// Checks the assets the build wrote, in the formats the engine reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "tests/assetgen/asset_files.h"

namespace assetgen {
namespace {

using testing_support::asset_dir;
using testing_support::manifest_files;
using testing_support::manifest_lines;
using testing_support::png_size;
using testing_support::read_text;

// Position and size in page pixels, with x and y at the top-left corner. The same type holds plist
// frames and atlas regions.
struct Rect {
  int x, y, w, h;
};

// "{{x,y},{w,h}}" or "{w,h}".
bool parse_rect(const std::string& text, Rect& r) {
  // sscanf returns how many numbers it stored, so text that breaks off early gives false.
  // "{{2,4},{76,80}}" yields x 2, y 4, w 76, h 80.
  return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}
bool parse_size(const std::string& text, int& w, int& h) { return std::sscanf(text.c_str(), "{%d,%d}", &w, &h) == 2; }

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node dict_value(pugi::xml_node dict, const char* name) {
  // A plist dict keeps keys and values as alternating siblings, so the value is whatever element
  // comes right after the matching key, be it a string, a dict or a bare true/false tag.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    if (std::string(key.text().get()) == name) return key.next_sibling();
  }
  // A missing key gives pugixml's null node, whose children, text and name are all empty. Callers
  // can therefore chain lookups without testing each step, and the failure shows up in the check
  // on the final value.
  return {};
}

// The page size here is what the plist claims; the sheet test compares it with the PNG itself.
struct Sheet {
  int page_w = 0, page_h = 0;
  std::string texture;
  std::map<std::string, Rect> frames;
};

// Uses EXPECT throughout because gtest's ASSERT macros need a function returning void. After a
// failure it carries on with null nodes and returns a sheet that is partly empty, so the caller's
// own checks may fail as well.
Sheet load_sheet(const std::string& relative) {
  Sheet sheet;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file((asset_dir() / relative).c_str());
  EXPECT_TRUE(parsed) << relative << ": " << parsed.description();
  const pugi::xml_node root = doc.child("plist").child("dict");
  const pugi::xml_node meta = dict_value(root, "metadata");
  EXPECT_EQ(std::string(dict_value(meta, "format").text().get()), "2") << relative;
  EXPECT_TRUE(parse_size(dict_value(meta, "size").text().get(), sheet.page_w, sheet.page_h)) << relative;
  sheet.texture = dict_value(meta, "textureFileName").text().get();
  const pugi::xml_node frames = dict_value(root, "frames");
  EXPECT_TRUE(frames) << relative;
  for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node frame = key.next_sibling("dict");
    Rect r{};
    EXPECT_TRUE(parse_rect(dict_value(frame, "frame").text().get(), r)) << key.text().get();
    // A plist boolean is the element's name, not its text. Frames have to be unrotated because the
    // tests take w and h directly as the extent on the page; a missing "rotated" key has an empty
    // name and fails too.
    EXPECT_STREQ(dict_value(frame, "rotated").name(), "false") << key.text().get();
    sheet.frames[key.text().get()] = r;
  }
  return sheet;
}

std::vector<std::string> plists() {
  std::vector<std::string> out;
  for (const std::string& f : manifest_files(asset_dir())) {
    // The length test comes first so that size() - 6 cannot wrap around on a short name.
    if (f.size() > 6 && f.compare(f.size() - 6, 6, ".plist") == 0) out.push_back(f);
  }
  return out;
}

TEST(GeneratedAssets, EveryManifestNameExists) {
  const std::vector<std::string> lines = manifest_lines(asset_dir());
  ASSERT_FALSE(lines.empty());
  std::map<std::string, Sheet> sheets;
  for (const std::string& line : lines) {
    if (line.rfind("frame ", 0) == 0) {
      // "frame " is 6 characters, so the search starts at the sheet name. In "frame gfx/dice.plist
      // dice_w_01.webp" it finds the space at 20: the sheet is the 14 characters from 6, and the
      // frame name is the rest from 21.
      const size_t space = line.find(' ', 6);
      ASSERT_NE(space, std::string::npos) << line;
      const std::string sheet = line.substr(6, space - 6);
      // Many lines name the same sheet, so each plist is parsed once and kept for the lines that
      // follow.
      if (!sheets.count(sheet)) sheets[sheet] = load_sheet(sheet);
      EXPECT_TRUE(sheets[sheet].frames.count(line.substr(space + 1))) << line;
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(asset_dir() / line)) << line;
      EXPECT_GT(std::filesystem::file_size(asset_dir() / line), 0u) << line;
    }
  }
}

TEST(GeneratedAssets, TheNamesTheGameAsksForAreListed) {
  const std::vector<std::string> lines = manifest_lines(asset_dir());
  // Whole manifest lines go into the set, so a wanted frame must be spelled exactly as its line
  // is, with prefix and sheet path.
  const std::set<std::string> listed(lines.begin(), lines.end());
  std::vector<std::string> wanted = {
      "gfx/objects.plist",   "gfx/objects.png", "gfx/dice.plist", "gfx/dice.png",   "gfx/comm_result.plist",
      "gfx/etc_popup.plist", "gfx/shop.plist",  "gfx/spin.plist", "CI_quorvan.png", "ui/start_button.png",
      "fonts/arial.ttf",     "snd/31.ogg",      "snd/32.ogg",     "snd/36_wh.ogg",  "snd/37_wh.ogg"};
  auto object = [&](const std::string& name) { wanted.push_back("frame gfx/objects.plist " + name); };
  const char* colours[] = {"red", "blue", "yellow", "green", "purple", "orange"};
  for (const char* c : colours) {
    // The empty suffix stands for the plain jewel: red gives jewelry_red.webp, then
    // jewelry_red_w.webp and so on.
    for (const char* suffix : {"", "_w", "_h", "_bomb", "_marble"})
      object(std::string("jewelry_") + c + suffix + ".webp");
    object(std::string("marble_") + c + ".webp");
  }
  for (const char* name : {"missile_w", "missile_h", "missile_d", "bomb", "marble_rainbow", "spider0", "spider1",
                           "bubble", "ice", "block_zombill", "block_zomgirl", "block_zomjack", "block_zomkong",
                           "block_zompet", "block_zomson", "can_01", "can_02"}) {
    object(std::string(name) + ".webp");
  }
  for (int n = 1; n <= 9; ++n) object("ring_0" + std::to_string(n) + ".webp");
  // Seven letters with five frames each, dice_w_01.webp to dice_o_05.webp, make 35 lines. The
  // skeletons below use the same letters without w.
  for (char c : std::string("wrbygpo")) {
    for (int f = 1; f <= 5; ++f)
      wanted.push_back("frame gfx/dice.plist dice_" + std::string(1, c) + "_0" + std::to_string(f) + ".webp");
  }
  for (char c : std::string("rbygpo")) {
    for (const char* ext : {".json", ".atlas", ".png"}) wanted.push_back("ani/game/basic_" + std::string(1, c) + ext);
  }
  // 27 and 33 are not asked for, and 31 and 32 are already in the list at the top. These 33
  // numbers and the four sounds up there make 37, the count the sound tests expect.
  for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 34, 35, 36, 37}) {
    wanted.push_back("snd/" + std::to_string(n) + ".ogg");
  }
  // EXPECT rather than ASSERT, so one run reports all the missing names.
  for (const std::string& name : wanted) EXPECT_TRUE(listed.count(name)) << name;
}

TEST(GeneratedAssets, SheetFramesLieApartInsideTheirPage) {
  const std::vector<std::string> sheets = plists();
  // Six is the number of plists the test above asks for by name; the floor also keeps the loop
  // from passing on an empty list.
  ASSERT_GE(sheets.size(), 6u);
  for (const std::string& relative : sheets) {
    SCOPED_TRACE(relative);
    const Sheet sheet = load_sheet(relative);
    int png_w = 0, png_h = 0;
    // The texture name is relative to the plist's own directory, not to the asset root.
    const std::filesystem::path page = (asset_dir() / relative).parent_path() / sheet.texture;
    ASSERT_TRUE(png_size(page, png_w, png_h)) << page;
    EXPECT_EQ(png_w, sheet.page_w);
    EXPECT_EQ(png_h, sheet.page_h);
    std::vector<std::pair<std::string, Rect>> frames(sheet.frames.begin(), sheet.frames.end());
    for (size_t i = 0; i < frames.size(); ++i) {
      const Rect& r = frames[i].second;
      // A frame may end exactly on the page's edge: x 436 with w 76 fits a page 512 wide.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheet.page_w && r.y + r.h <= sheet.page_h)
          << frames[i].first;
      for (size_t j = i + 1; j < frames.size(); ++j) {
        const Rect& o = frames[j].second;
        // Two rects overlap only if they do so on both axes. The comparisons are strict, so frames
        // that merely touch pass: one from 0 with width 76 and one starting at 76 give 76 < 76,
        // which is false.
        const bool overlap = r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h;
        EXPECT_FALSE(overlap) << frames[i].first << " overlaps " << frames[j].first;
      }
    }
  }
}

// Every attachment a slot can show has a skin entry and an atlas region on the page.
TEST(GeneratedAssets, SkeletonsMatchTheirAtlas) {
  int skeletons = 0;
  for (const std::string& file : manifest_files(asset_dir())) {
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
    ++skeletons;
    SCOPED_TRACE(file);
    const std::string base = file.substr(0, file.size() - 5);
    const nlohmann::json json = nlohmann::json::parse(read_text(asset_dir() / file));
    ASSERT_FALSE(json.at("animations").empty());

    // Atlas: page line, header pairs, then regions with indented fields.
    std::istringstream atlas(read_text(asset_dir() / (base + ".atlas")));
    std::string page;
    std::getline(atlas, page);
    // The page line holds a bare file name beside the atlas: for ani/game/basic_r it has to be
    // basic_r.png.
    EXPECT_EQ((asset_dir() / base).parent_path() / page, asset_dir() / (base + ".png"));
    int page_w = 0, page_h = 0, png_w = 0, png_h = 0;
    std::map<std::string, Rect> regions;
    std::string current;
    for (std::string line; std::getline(atlas, line);) {
      // Only the page's size starts in the first column. A region's size line is indented and
      // falls through to the last branch.
      if (line.rfind("size: ", 0) == 0) {
        std::sscanf(line.c_str(), "size: %d,%d", &page_w, &page_h);
      } else if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) {
        current = line;
        // The rect starts at zero, so a region whose size line is absent fails the w > 0 check
        // below.
        regions[current] = {};
      } else if (!current.empty() && line.rfind("  xy: ", 0) == 0) {
        std::sscanf(line.c_str(), "  xy: %d, %d", &regions[current].x, &regions[current].y);
      } else if (!current.empty() && line.rfind("  size: ", 0) == 0) {
        std::sscanf(line.c_str(), "  size: %d, %d", &regions[current].w, &regions[current].h);
      }
    }
    ASSERT_TRUE(png_size(asset_dir() / (base + ".png"), png_w, png_h));
    EXPECT_EQ(png_w, page_w);
    EXPECT_EQ(png_h, page_h);
    for (const auto& [name, r] : regions) {
      EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x + r.w <= page_w && r.y + r.h <= page_h) << name;
    }

    const nlohmann::json& skin = json.at("skins").at("default");
    std::set<std::string> bones;
    for (const auto& bone : json.at("bones")) bones.insert(bone.at("name").get<std::string>());
    // The attachment name does double duty: it is the key under the slot in the default skin and
    // the name of the atlas region. contains() runs before at(), so an unknown slot is a failed
    // check rather than an exception.
    auto shown = [&](const std::string& slot, const std::string& attachment) {
      EXPECT_TRUE(skin.contains(slot) && skin.at(slot).contains(attachment)) << slot << "/" << attachment;
      EXPECT_TRUE(regions.count(attachment)) << attachment;
    };
    for (const auto& slot : json.at("slots")) {
      EXPECT_TRUE(bones.count(slot.at("bone").get<std::string>()));
      // A slot with no attachment, or a null one, shows nothing in the setup pose and needs no
      // picture.
      if (slot.contains("attachment") && !slot.at("attachment").is_null()) {
        shown(slot.at("name").get<std::string>(), slot.at("attachment").get<std::string>());
      }
    }
    for (const auto& [name, anim] : json.at("animations").items()) {
      // Animations may leave out "slots" or "bones", hence the empty defaults. The result is kept
      // in a named variable because items() only refers to the object it walks, and a temporary
      // would be gone before the loop body ran.
      const nlohmann::json slot_timelines = anim.value("slots", nlohmann::json::object());
      for (const auto& [slot, timelines] : slot_timelines.items()) {
        const nlohmann::json keys = timelines.value("attachment", nlohmann::json::array());
        for (const auto& key : keys) {
          // A key with a null name hides the slot's attachment at that time, so there is nothing
          // to look up.
          if (!key.at("name").is_null()) shown(slot, key.at("name").get<std::string>());
        }
      }
      const nlohmann::json bone_timelines = anim.value("bones", nlohmann::json::object());
      for (const auto& [bone, timelines] : bone_timelines.items()) {
        EXPECT_TRUE(bones.count(bone)) << name << " animates unknown bone " << bone;
      }
    }
  }
  // At least the six basic_ skeletons, one for each letter in rbygpo; without the floor an empty
  // manifest would pass.
  EXPECT_GE(skeletons, 6);
}

}  // namespace
}  // namespace assetgen
