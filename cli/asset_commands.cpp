/*
 * Checks and prints art files for the command line, and poses a skeleton at a given time.
 * run_asset_command picks the command; each file then goes through engine_name and read_named to
 * the engine's own parsers, so a file is judged as the engine would read it. What loads is printed
 * to out, with doubts added as warnings that leave the exit code at 0. What does not load goes
 * through refuse, which writes the reason to err and gives 1. The atlas and sheet checks share
 * sane_side and the same bounds rule.
 */
#include "cli/asset_commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/bounded_read.h"
#include "engine/file_utils.h"
#include "engine/skeleton_data.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli asset check FILE [--atlas FILE.atlas]\n"
    "       tessolvane-cli asset pose SKELETON.json --atlas FILE.atlas --animation NAME --time T [--skin NAME]\n";

// A file named on the command line as the engine reads it: under the assets
// root when one was given, else by its absolute path. The root "/" is the one
// set here for absolute names, so every later relative name (the atlas after
// the skeleton) is taken from the current folder too.
std::string engine_name(const std::string& path) {
  // With a root of its own, a relative "ui/a.plist" is returned unchanged. With none, the same
  // name in folder /work becomes "/work/ui/a.plist". The root "/" counts as none, since this
  // function sets it itself on the first call.
  engine::FileUtils& files = engine::FileUtils::instance();
  const bool own_root = files.assets_root().empty() || files.assets_root() == "/";
  if (!own_root && !path.empty() && path[0] != '/') return path;
  if (files.assets_root().empty()) files.set_assets_root("/");
  return std::filesystem::absolute(path).lexically_normal().string();
}

// The largest skeleton, atlas or sheet read at all.
constexpr std::size_t kAssetFileLimit = 64 << 20;

// The text of a file named on the command line, through the bounded reader.
bool read_named(const std::string& name, std::string& text, std::string& error) {
  const engine::FileUtils& files = engine::FileUtils::instance();
  // Asked before the disk is touched, so a name outside the root is refused without saying whether
  // the file exists.
  if (!files.is_allowed(name)) {
    error = "the name leaves the assets folder";
    return false;
  }
  // The root and the name are simply joined, so the root has to end in a slash.
  const std::string full = name[0] == '/' ? name : files.assets_root() + name;
  engine::BoundedRead read = engine::read_bounded(full, kAssetFileLimit);
  if (!read.ok || read.too_large) {
    // symlink_status does not follow a link, so a broken link counts as present and gets the
    // reader's own message instead of "missing". The reader's leading path is cut off because
    // refuse already prints the file name.
    std::error_code ec;
    if (read.ok)
      error = "larger than " + std::to_string(kAssetFileLimit >> 20) + " MiB";
    else if (!std::filesystem::exists(std::filesystem::symlink_status(full, ec)))
      error = "the file is missing";
    else  // "is a directory, not a file": the caller names the file
      error = read.message.rfind(full + ": ", 0) == 0 ? read.message.substr(full.size() + 2) : read.message;
    return false;
  }
  text = std::move(read.data);
  return true;
}

// The length is compared first, as the subtraction would wrap round for a text shorter than the
// tail.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Keeps the slash so that a file name can be added directly: "ui/a.atlas" gives "ui/", and
// "a.atlas" gives an empty text.
std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Three decimals at all times, so 1.5 prints as "1.500" and lengths line up to the millisecond.
std::string fixed(float v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << v;
  return s.str();
}

// The normal case leaves the switch and shares the last return with any value not listed.
const char* blend_name(engine::BlendMode mode) {
  switch (mode) {
    case engine::BlendMode::normal:
      break;
    case engine::BlendMode::additive:
      return "additive";
    case engine::BlendMode::multiply:
      return "multiply";
    case engine::BlendMode::screen:
      return "screen";
  }
  return "normal";
}

// Returns the exit code for a refused file, so callers can write the reason and leave in one
// statement.
int refuse(std::ostream& err, const std::string& file, const std::string& why) {
  err << file << ": refused: " << why << "\n";
  return 1;
}

// Declared ahead because check_sheet uses it, while its body stands beside the atlas version
// further down.
std::vector<std::string> sheet_warnings(const std::vector<engine::SpriteFrameCache::SheetFrame>& frames,
                                        double page_width, double page_height);

// The page size a sheet's metadata states ("{W,H}" after the key "size"), if any.
bool stated_page_size(const std::string& text, int& width, int& height) {
  // The search starts at the metadata key so that a "size" key among the frames is not taken by
  // mistake. A failed step hands npos on to the next, and the one test below covers all three.
  const size_t meta = text.find("<key>metadata</key>");
  const size_t key = meta == std::string::npos ? meta : text.find("<key>size</key>", meta);
  const size_t open = key == std::string::npos ? key : text.find("<string>{", key);
  if (open == std::string::npos) return false;
  // "<string>{1024,512}" gives 1024 and 512. Both numbers must be read; on false the outputs may
  // be half filled and are not to be used.
  return std::sscanf(text.c_str() + open, "<string>{%d,%d}", &width, &height) == 2;
}

// The text is read here for the page size the metadata states, and the engine's own check_sheet
// then judges the file by name and fills in the frames and the page.
int check_sheet(const std::string& file, std::ostream& out, std::ostream& err) {
  std::vector<engine::SpriteFrameCache::SheetFrame> frames;
  std::string page, error, text;
  const std::string name = engine_name(file);
  if (!read_named(name, text, error)) return refuse(err, file, error);
  if (!engine::SpriteFrameCache::check_sheet(name, frames, page, error)) return refuse(err, file, error);
  auto texture = engine::TextureCache::instance().add_image(page);
  out << "sheet " << file << "\npage " << page << " " << texture->width() << "x" << texture->height() << "\n";
  std::vector<std::string> warnings = sheet_warnings(frames, texture->width(), texture->height());
  // A sheet that states no size is not warned about; one that says 1024x512 over a 512x512 picture
  // is.
  if (int w = 0, h = 0; stated_page_size(text, w, h) && (w != texture->width() || h != texture->height()))
    warnings.push_back("the sheet says its page is " + std::to_string(w) + "x" + std::to_string(h) +
                       " but the picture is " + std::to_string(texture->width()) + "x" +
                       std::to_string(texture->height()));
  out << "frames " << frames.size() << "\n";
  for (const auto& f : frames) {
    out << "  " << f.name << "  rect " << f.rect.x << "," << f.rect.y << " " << f.rect.width << "x" << f.rect.height
        << (f.rotated ? " rotated" : "") << "  offset " << f.offset.x << "," << f.offset.y << "  original "
        << f.original.width << "x" << f.original.height;
    for (const std::string& alias : f.aliases) out << "  alias " << alias;
    out << "\n";
  }
  for (const std::string& warning : warnings) out << "warning: " << warning << "\n";
  return 0;
}

// The atlas and its pages, or null with the reason.
// The atlas, its pages and the size of each page's picture, or null with the reason.
std::shared_ptr<engine::AtlasData> load_atlas(const std::string& file, std::string& error,
                                              std::vector<engine::Size>* pictures = nullptr) {
  // Page pictures are looked up beside the atlas, so "ui/game.atlas" with page "game.webp" loads
  // "ui/game.webp". One page that fails refuses the whole atlas.
  std::string name = engine_name(file), text;
  if (!read_named(name, text, error)) return nullptr;
  std::shared_ptr<engine::AtlasData> atlas = engine::parse_atlas(text, &error);
  if (!atlas) return nullptr;
  for (const engine::AtlasPage& page : atlas->pages) {
    auto texture = engine::TextureCache::instance().add_page(folder_of(name) + page.file, &error);
    if (!texture) return nullptr;
    // One size is added per page in page order, so pictures[p] belongs to atlas->pages[p];
    // atlas_warnings relies on this.
    if (pictures)
      pictures->push_back(engine::Size(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  }
  return atlas;
}

// A null result carries its reason in error, whether the reading or the parsing failed.
std::shared_ptr<engine::SkeletonData> load_skeleton(const std::string& file, std::string& error) {
  std::string name = engine_name(file), text;
  if (!read_named(name, text, error)) return nullptr;
  return engine::parse_skeleton_json(text, 1, &error);
}

// A size no picture has: beyond any texture a renderer makes, or past what a
// 32-bit position can add to.
constexpr double kLargestSide = 16384;

// NaN and infinity fail along with negative values; 0 and 16384 themselves pass.
bool sane_side(double v) { return std::isfinite(v) && v >= 0 && v <= kLargestSide; }

// What an artist would want to hear about an atlas the game can still read:
// regions that lie off their page, sizes no picture has, pages whose picture
// is not the size the atlas says, names given twice.
std::vector<std::string> atlas_warnings(const engine::AtlasData& atlas, const std::vector<engine::Size>& pictures) {
  // Warnings come in file order, pages first and then regions, and nothing here stops the atlas
  // from being accepted.
  std::vector<std::string> warnings;
  for (size_t p = 0; p < atlas.pages.size(); ++p) {
    const engine::AtlasPage& page = atlas.pages[p];
    if (!sane_side(page.width) || !sane_side(page.height))
      warnings.push_back("page " + page.file + " claims a size of " + std::to_string(page.width) + "x" +
                         std::to_string(page.height));
    // A page size of 0 is taken as not stated, so it is not compared with the picture.
    if (p < pictures.size() && page.width > 0 && page.height > 0 &&
        (static_cast<int>(pictures[p].width) != page.width || static_cast<int>(pictures[p].height) != page.height))
      warnings.push_back("page " + page.file + " is " + std::to_string(page.width) + "x" + std::to_string(page.height) +
                         " in the atlas but its picture is " + std::to_string(static_cast<int>(pictures[p].width)) +
                         "x" + std::to_string(static_cast<int>(pictures[p].height)));
  }
  // One set serves all pages, so a name repeated on another page is reported too.
  std::set<std::string> seen;
  for (const engine::AtlasRegion& r : atlas.regions) {
    if (!seen.insert(r.name).second) warnings.push_back("region " + r.name + " is listed twice; the first is used");
    // The cast comes before abs because the smallest integer has no positive counterpart. A region
    // that fails here skips the bounds test, whose sums would say nothing useful.
    if (!sane_side(r.width) || !sane_side(r.height) || !sane_side(r.original_width) || !sane_side(r.original_height) ||
        std::abs(static_cast<double>(r.x)) > kLargestSide || std::abs(static_cast<double>(r.y)) > kLargestSide) {
      warnings.push_back("region " + r.name + " has a size or place no picture has");
      continue;
    }
    // Keeps the page index in range for the lookups below.
    if (r.page < 0 || r.page >= static_cast<int>(atlas.pages.size())) continue;
    const auto p = static_cast<size_t>(r.page);
    const engine::AtlasPage& page = atlas.pages[p];
    // The real picture's size is preferred, and the size the atlas claims serves only when no
    // picture was handed in.
    const double w = p < pictures.size() ? pictures[p].width : page.width;
    const double h = p < pictures.size() ? pictures[p].height : page.height;
    // A rotated region lies on its side on the page: one of 100x40 covers 40 across and 100 down.
    // At x 480 on a page 512 wide it ends at 520 and is reported.
    const double across = r.rotated ? r.height : r.width, down = r.rotated ? r.width : r.height;
    // Ending exactly on the page's edge is allowed.
    if (r.x < 0 || r.y < 0 || r.x + across > w || r.y + down > h)
      warnings.push_back("region " + r.name + " lies outside its page " + page.file);
  }
  return warnings;
}

// The same for a sprite sheet's frames on their page.
std::vector<std::string> sheet_warnings(const std::vector<engine::SpriteFrameCache::SheetFrame>& frames,
                                        double page_width, double page_height) {
  std::vector<std::string> warnings;
  // Frame names and aliases share one set, so a clash between the two is noticed in whichever
  // order they come.
  std::set<std::string> seen;
  for (const auto& f : frames) {
    if (!seen.insert(f.name).second) warnings.push_back("frame " + f.name + " is listed twice; the last is used");
    for (const std::string& alias : f.aliases)
      if (!seen.insert(alias).second) warnings.push_back("alias " + alias + " names a frame already listed");
    const double x = f.rect.x, y = f.rect.y, w = f.rect.width, h = f.rect.height;
    // Not-a-number needs its own tests, because every comparison with it is false and it would
    // pass the bounds check below unnoticed. The offset only has to be finite; it has no limit on
    // size.
    if (!sane_side(w) || !sane_side(h) || !sane_side(f.original.width) || !sane_side(f.original.height) ||
        !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(f.offset.x) || !std::isfinite(f.offset.y) ||
        std::abs(x) > kLargestSide || std::abs(y) > kLargestSide) {
      warnings.push_back("frame " + f.name + " has a size or place no picture has");
      continue;
    }
    // Width and height change places for a rotated frame, so 30x80 takes 80 across and 30 down.
    const double across = f.rotated ? h : w, down = f.rotated ? w : h;
    if (x < 0 || y < 0 || x + across > page_width || y + down > page_height)
      warnings.push_back("frame " + f.name + " lies outside its page");
  }
  return warnings;
}

// Prints the sizes the atlas file claims; a picture that differs shows up only among the warnings.
// A region's page number counts from 0 in the order the pages are printed.
void print_atlas(const std::string& file, const engine::AtlasData& atlas, std::ostream& out) {
  out << "atlas " << file << "\n";
  for (const engine::AtlasPage& page : atlas.pages) {
    out << "page " << page.file << " " << page.width << "x" << page.height << "\n";
  }
  out << "regions " << atlas.regions.size() << "\n";
  for (const engine::AtlasRegion& r : atlas.regions) {
    out << "  " << r.name << "  page " << r.page << "  rect " << r.x << "," << r.y << " " << r.width << "x" << r.height
        << (r.rotated ? " rotated" : "") << "  original " << r.original_width << "x" << r.original_height << "  offset "
        << r.offset_x << "," << r.offset_y << "\n";
  }
}

void print_skeleton(const std::string& file, const engine::SkeletonData& data, std::ostream& out) {
  out << "skeleton " << file << "  version " << data.version << "\n";
  out << "bones " << data.bones.size() << "\n";
  for (const engine::BoneData& bone : data.bones) {
    out << "  " << bone.name;
    // Parents are indexes into the same bone list, and a negative one marks a bone without a
    // parent.
    if (bone.parent >= 0) out << "  parent " << data.bones[bone.parent].name;
    out << "\n";
  }
  out << "slots " << data.slots.size() << "\n";
  for (const engine::SlotData& slot : data.slots) {
    // A slot with no attachment in the setup prints "-", so the column is never blank.
    out << "  " << slot.name << "  bone " << data.bones[slot.bone].name << "  attachment "
        << (slot.attachment.empty() ? "-" : slot.attachment) << "  blend " << blend_name(slot.blend) << "\n";
  }
  out << "skins " << data.skins.size() << "\n";
  for (const engine::SkinData& skin : data.skins) {
    // Attachments are stored per slot, so the skin's total is the sum over its slots.
    size_t count = 0;
    for (const auto& slot : skin.attachments) count += slot.size();
    out << "  " << skin.name << "  attachments " << count << "\n";
  }
  out << "animations " << data.animations.size() << "\n";
  for (const engine::AnimationData& animation : data.animations) {
    out << "  " << animation.name << "  length " << fixed(animation.duration) << " s\n";
  }
}

// args[0] is the command word and args[1] the file, so only two or four arguments can be right.
// The ending of the name picks the reader, and whatever is neither .plist nor .atlas is read as a
// skeleton.
int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--atlas")) {
    err << kUsage;
    return 2;
  }
  const std::string& file = args[1];
  if (ends_with(file, ".plist")) return check_sheet(file, out, err);
  std::string error;
  if (ends_with(file, ".atlas")) {
    std::vector<engine::Size> pictures;
    std::shared_ptr<engine::AtlasData> atlas = load_atlas(file, error, &pictures);
    if (!atlas) return refuse(err, file, error);
    print_atlas(file, *atlas, out);
    for (const std::string& warning : atlas_warnings(*atlas, pictures)) out << "warning: " << warning << "\n";
    return 0;
  }
  std::shared_ptr<engine::SkeletonData> data = load_skeleton(file, error);
  if (!data) return refuse(err, file, error);
  // A copy, so that the atlas findings can be added without changing the skeleton's own list.
  std::vector<std::string> warnings = data->warnings;
  if (args.size() == 4) {
    std::vector<engine::Size> pictures;
    std::shared_ptr<engine::AtlasData> atlas = load_atlas(args[3], error, &pictures);
    // The refusal names the atlas, not the skeleton. Printing waits until both have loaded, so a
    // refused atlas leaves out empty.
    if (!atlas) return refuse(err, args[3], error);
    for (const std::string& line : engine::missing_regions(*data, *atlas)) warnings.push_back(line);
    for (const std::string& line : atlas_warnings(*atlas, pictures)) warnings.push_back(line);
  }
  print_skeleton(file, *data, out);
  for (const std::string& warning : warnings) out << "warning: " << warning << "\n";
  return 0;
}

int pose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string atlas_file, animation_name, skin_name, time_text;
  // Options come in pairs after the command and the file. A last option without its value is not
  // visited here, but it makes the count odd, which the test below turns into a usage error.
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == "--atlas") {
      atlas_file = args[i + 1];
    } else if (args[i] == "--animation") {
      animation_name = args[i + 1];
    } else if (args[i] == "--time") {
      time_text = args[i + 1];
    } else if (args[i] == "--skin") {
      skin_name = args[i + 1];
    } else {
      // An unknown option clears the time, which is required, so it ends in the same usage error.
      time_text.clear();
      break;
    }
  }
  // Stays null when no time was given; the test below asks for an empty text before it looks at
  // *end. The whole text must be a number, so "1.5s" stops at the "s" and is turned down.
  char* end = nullptr;
  float time = time_text.empty() ? 0 : std::strtof(time_text.c_str(), &end);
  // A time is a finite number of seconds: "nan" or "inf" would pose every bone as null.
  if (args.size() % 2 != 0 || atlas_file.empty() || animation_name.empty() || time_text.empty() || *end != '\0' ||
      !std::isfinite(time)) {
    // Tells this case apart from a plain usage slip: "inf" is read to its end but is not finite,
    // and neither is "1e99", which overflows a float.
    if (!time_text.empty() && end && *end == '\0' && !std::isfinite(time))
      err << "asset pose: --time " << time_text << " is not a finite number of seconds\n";
    err << kUsage;
    return 2;
  }
  std::string error;
  std::shared_ptr<engine::SkeletonData> data = load_skeleton(args[1], error);
  if (!data) return refuse(err, args[1], error);
  std::shared_ptr<engine::AtlasData> atlas = load_atlas(atlas_file, error);
  if (!atlas) return refuse(err, atlas_file, error);
  const engine::AnimationData* animation = data->find_animation(animation_name);
  if (!animation) return refuse(err, args[1], "it has no animation " + animation_name);
  // No --skin leaves the skin null, which is passed on as such; a name that is given but not found
  // is refused, not ignored.
  const engine::SkinData* skin = skin_name.empty() ? nullptr : data->find_skin(skin_name);
  if (!skin_name.empty() && !skin) return refuse(err, args[1], "it has no skin " + skin_name);

  engine::SkeletonPose pose;
  // The setup pose must come first, so that whatever the animation does not key keeps its setup
  // value.
  engine::set_to_setup_pose(*data, pose);
  engine::apply_animation(*animation, time, pose, *data);
  nlohmann::ordered_json bones = nlohmann::ordered_json::array();
  // Pose bones and skeleton bones run in parallel, so index i means the same bone in both.
  for (size_t i = 0; i < data->bones.size(); ++i) {
    const engine::SkeletonPose::Bone& b = pose.bones[i];
    bones.push_back({{"name", data->bones[i].name},
                     {"rotation", b.rotation},
                     {"x", b.x},
                     {"y", b.y},
                     {"scale_x", b.scale_x},
                     {"scale_y", b.scale_y},
                     {"shear_x", b.shear_x},
                     {"shear_y", b.shear_y}});
  }
  // What each slot shows, back to front.
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  // draw_order holds slot indexes, so this list may run in another order than the skeleton's own
  // slots.
  for (int slot : pose.draw_order) {
    const engine::SkeletonPose::Slot& s = pose.slots[slot];
    const engine::RegionAttachment* attachment = data->find_attachment(skin, slot, s.attachment);
    // A sequence index of 0 or more set by the pose wins, so 3 shows frame 3; a negative one falls
    // back to the attachment's setup frame.
    int frame = !attachment ? 0 : s.sequence_index >= 0 ? s.sequence_index : attachment->sequence.setup_index;
    slots.push_back({{"name", data->slots[slot].name},
                     {"attachment", s.attachment},
                     {"region", attachment ? attachment->region_for(frame) : ""},
                     {"alpha", s.color.a}});
  }
  // The ordered form keeps the keys as written here, so two runs can be compared line by line.
  nlohmann::ordered_json result = {
      {"animation", animation_name}, {"time", time}, {"skin", skin_name}, {"bones", bones}, {"slots", slots}};
  out << result.dump(2) << "\n";
  return 0;
}

}  // namespace

// Two arguments are required before either command is called, so both can read args[1] without a
// test of their own.
int run_asset_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() >= 2 && args[0] == "check") return check(args, out, err);
  if (args.size() >= 2 && args[0] == "pose") return pose(args, out, err);
  err << kUsage;
  return 2;
}
