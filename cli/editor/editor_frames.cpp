/*
 * Builds the index of pictures the editor page draws with, from two sources: sprite sheets and
 * marker skeletons. Both passes fill the same BoardPictures: each frame names its page, and
 * `pages` leads from that name to the image file. A source that cannot be read or parsed is passed
 * over without an error, so the result may be partial or empty.
 */
#include "cli/editor/editor_frames.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "cli/bounded_read.h"
#include "engine/skeleton_data.h"
#include "engine/sprite_frame_cache.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace stage_editor {
namespace {

constexpr std::size_t kMostText = 1 << 20;

std::optional<std::string> read_file(const std::string& path, std::size_t limit) {
  // A file over the limit gives nothing at all, so no cut-off text reaches the parsers.
  const stage::BoundedRead read = stage::read_bounded(path, limit);
  if (!read.ok || read.too_large) return std::nullopt;
  return read.data;
}

// The board pictures the page draws: the pieces, their overlays and the frame.
bool page_draws(const std::string& name) {
  // The dot in some prefixes keeps longer numbers out: "spider1." takes "spider1.png" but not
  // "spider10.png".
  static const char* const kPrefixes[] = {"jewelry_",  "dice_",   "ring_",   "ice.",     "missile_",
                                          "bomb.",     "marble_", "spider0", "spider1.", "bubble.",
                                          "block_zom", "can_0",   "mask",    "frame"};
  for (const char* p : kPrefixes)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

void load_sheets(const std::string& assets, BoardPictures& out) {
  // The sheets the game screen draws the board from.
  const std::vector<std::string> sheets = {"gfx/objects.plist", "gfx/dice.plist", "gfx/frame.plist"};
  for (const std::string& sheet : sheets) {
    std::vector<engine::SpriteFrameCache::SheetFrame> list;
    std::string page, error;
    if (!engine::SpriteFrameCache::check_sheet(sheet, list, page, error)) continue;
    const std::string page_name = fs::path(page).filename().string();
    bool used = false;
    for (const auto& f : list) {
      // A frame name found in an earlier sheet wins, so the order of `sheets` decides between
      // duplicates.
      if (!page_draws(f.name) || out.frames.contains(f.name)) continue;
      used = true;
      json frame;
      frame["page"] = page_name;
      frame["x"] = f.rect.x;
      frame["y"] = f.rect.y;
      frame["w"] = f.rect.width;
      frame["h"] = f.rect.height;
      frame["rotated"] = f.rotated;
      frame["ox"] = f.offset.x;
      frame["oy"] = f.offset.y;
      frame["ow"] = f.original.width;
      frame["oh"] = f.original.height;
      out.frames[f.name] = std::move(frame);
    }
    // A sheet that gave no new frame adds no page.
    if (used) out.pages[page_name] = (fs::path(assets) / page).string();
  }
}

// The warp markers are skeletons: their ring and arrow, placed as their
// set-up pose places them, stand for them ("portal_b_top.ring").
void load_portals(const std::string& assets, BoardPictures& out) {
  // Four colours and two edges make eight markers, so with two parts each there are at most
  // sixteen frames.
  for (const char* colour : {"b", "g", "p", "r"}) {
    for (const char* edge : {"bottom", "top"}) {
      const std::string name = std::string("portal_") + colour + "_" + edge;
      const fs::path stem = fs::path(assets) / "ani" / "game" / name;
      const auto atlas_text = read_file(stem.string() + ".atlas", kMostText);
      const auto skeleton_text = read_file(stem.string() + ".json", kMostText);
      if (!atlas_text || !skeleton_text) continue;
      const auto atlas = engine::parse_atlas(*atlas_text);
      // With exceptions turned off, bad text gives a discarded value, which the is_object test
      // below turns away.
      const json skeleton = json::parse(*skeleton_text, nullptr, false);
      if (!atlas || atlas->pages.empty() || !skeleton.is_object() || !skeleton.contains("bones")) continue;
      const std::string page_name = name + ".png";
      for (const char* part : {"ring", "arrow"}) {
        const engine::AtlasRegion* region = atlas->find_region(part);
        // Only the atlas's first page is entered in `pages`, so a region on another page would be
        // cut from the wrong picture.
        if (!region || region->page != 0) continue;
        // The part's place is that of the bone with the same name; without such a bone it stays at
        // the centre.
        double bx = 0, by = 0;
        for (const json& bone : skeleton["bones"])
          if (bone.is_object() && bone.value("name", "") == part) {
            bx = bone.value("x", 0.0);
            by = bone.value("y", 0.0);
          }
        json frame;
        frame["page"] = page_name;
        frame["x"] = region->x;
        frame["y"] = region->y;
        frame["w"] = region->width;
        frame["h"] = region->height;
        frame["rotated"] = region->rotated;
        frame["ox"] = 0;
        frame["oy"] = 0;
        frame["ow"] = region->original_width;
        frame["oh"] = region->original_height;
        frame["bx"] = bx;
        frame["by"] = by;
        out.frames[name + "." + part] = std::move(frame);
      }
      // The page is listed under the marker's name, while its file is the one the atlas names,
      // beside the atlas itself.
      out.pages[page_name] = (stem.parent_path() / atlas->pages[0].file).string();
    }
  }
}

}  // namespace

BoardPictures load_board_pictures(const std::string& assets) {
  BoardPictures out;
  load_sheets(assets, out);
  load_portals(assets, out);
  return out;
}

}  // namespace stage_editor
