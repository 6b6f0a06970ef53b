#include "cli/asset_commands.h"

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/file_utils.h"
#include "engine/skeleton_data.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli asset check FILE [--atlas FILE.atlas]\n"
    "       tessolvane-cli asset pose SKELETON.json --atlas FILE.atlas --animation NAME --time T [--skin NAME]\n";

// A file named on the command line as the engine reads it: under the assets
// root when one was given, else by its absolute path.
std::string engine_name(const std::string& path) {
  engine::FileUtils& files = engine::FileUtils::instance();
  if (!files.assets_root().empty() && path[0] != '/') return path;
  if (files.assets_root().empty()) files.set_assets_root("/");
  return std::filesystem::absolute(path).lexically_normal().string();
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fixed(float v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << v;
  return s.str();
}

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

int refuse(std::ostream& err, const std::string& file, const std::string& why) {
  err << file << ": refused: " << why << "\n";
  return 1;
}

int check_sheet(const std::string& file, std::ostream& out, std::ostream& err) {
  std::vector<engine::SpriteFrameCache::SheetFrame> frames;
  std::string page, error;
  if (!engine::SpriteFrameCache::check_sheet(engine_name(file), frames, page, error)) return refuse(err, file, error);
  auto texture = engine::TextureCache::instance().add_image(page);
  out << "sheet " << file << "\npage " << page << " " << texture->width() << "x" << texture->height() << "\n";
  out << "frames " << frames.size() << "\n";
  for (const auto& f : frames) {
    out << "  " << f.name << "  rect " << f.rect.x << "," << f.rect.y << " " << f.rect.width << "x" << f.rect.height
        << (f.rotated ? " rotated" : "") << "  offset " << f.offset.x << "," << f.offset.y << "  original "
        << f.original.width << "x" << f.original.height;
    for (const std::string& alias : f.aliases) out << "  alias " << alias;
    out << "\n";
  }
  return 0;
}

// The atlas and its pages, or null with the reason.
std::shared_ptr<engine::AtlasData> load_atlas(const std::string& file, std::string& error) {
  std::string name = engine_name(file);
  engine::FileUtils& files = engine::FileUtils::instance();
  if (!files.is_file_exist(name)) {
    error = "the file is missing";
    return nullptr;
  }
  std::shared_ptr<engine::AtlasData> atlas = engine::parse_atlas(files.get_string_from_file(name), &error);
  if (!atlas) return nullptr;
  for (const engine::AtlasPage& page : atlas->pages) {
    if (!engine::TextureCache::instance().add_page(folder_of(name) + page.file, &error)) return nullptr;
  }
  return atlas;
}

std::shared_ptr<engine::SkeletonData> load_skeleton(const std::string& file, std::string& error) {
  std::string name = engine_name(file);
  engine::FileUtils& files = engine::FileUtils::instance();
  if (!files.is_file_exist(name)) {
    error = "the file is missing";
    return nullptr;
  }
  return engine::parse_skeleton_json(files.get_string_from_file(name), 1, &error);
}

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
    if (bone.parent >= 0) out << "  parent " << data.bones[bone.parent].name;
    out << "\n";
  }
  out << "slots " << data.slots.size() << "\n";
  for (const engine::SlotData& slot : data.slots) {
    out << "  " << slot.name << "  bone " << data.bones[slot.bone].name << "  attachment "
        << (slot.attachment.empty() ? "-" : slot.attachment) << "  blend " << blend_name(slot.blend) << "\n";
  }
  out << "skins " << data.skins.size() << "\n";
  for (const engine::SkinData& skin : data.skins) {
    size_t count = 0;
    for (const auto& slot : skin.attachments) count += slot.size();
    out << "  " << skin.name << "  attachments " << count << "\n";
  }
  out << "animations " << data.animations.size() << "\n";
  for (const engine::AnimationData& animation : data.animations) {
    out << "  " << animation.name << "  length " << fixed(animation.duration) << " s\n";
  }
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--atlas")) {
    err << kUsage;
    return 2;
  }
  const std::string& file = args[1];
  if (ends_with(file, ".plist")) return check_sheet(file, out, err);
  std::string error;
  if (ends_with(file, ".atlas")) {
    std::shared_ptr<engine::AtlasData> atlas = load_atlas(file, error);
    if (!atlas) return refuse(err, file, error);
    print_atlas(file, *atlas, out);
    return 0;
  }
  std::shared_ptr<engine::SkeletonData> data = load_skeleton(file, error);
  if (!data) return refuse(err, file, error);
  std::vector<std::string> warnings = data->warnings;
  if (args.size() == 4) {
    std::shared_ptr<engine::AtlasData> atlas = load_atlas(args[3], error);
    if (!atlas) return refuse(err, args[3], error);
    for (const std::string& line : engine::missing_regions(*data, *atlas)) warnings.push_back(line);
  }
  print_skeleton(file, *data, out);
  for (const std::string& warning : warnings) out << "warning: " << warning << "\n";
  return 0;
}

int pose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string atlas_file, animation_name, skin_name, time_text;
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
      time_text.clear();
      break;
    }
  }
  char* end = nullptr;
  float time = time_text.empty() ? 0 : std::strtof(time_text.c_str(), &end);
  if (args.size() % 2 != 0 || atlas_file.empty() || animation_name.empty() || time_text.empty() || *end != '\0') {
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
  const engine::SkinData* skin = skin_name.empty() ? nullptr : data->find_skin(skin_name);
  if (!skin_name.empty() && !skin) return refuse(err, args[1], "it has no skin " + skin_name);

  engine::SkeletonPose pose;
  engine::set_to_setup_pose(*data, pose);
  engine::apply_animation(*animation, time, pose, *data);
  nlohmann::ordered_json bones = nlohmann::ordered_json::array();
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
  for (int slot : pose.draw_order) {
    const engine::SkeletonPose::Slot& s = pose.slots[slot];
    const engine::RegionAttachment* attachment = data->find_attachment(skin, slot, s.attachment);
    int frame = !attachment ? 0 : s.sequence_index >= 0 ? s.sequence_index : attachment->sequence.setup_index;
    slots.push_back({{"name", data->slots[slot].name},
                     {"attachment", s.attachment},
                     {"region", attachment ? attachment->region_for(frame) : ""},
                     {"alpha", s.color.a}});
  }
  nlohmann::ordered_json result = {
      {"animation", animation_name}, {"time", time}, {"skin", skin_name}, {"bones", bones}, {"slots", slots}};
  out << result.dump(2) << "\n";
  return 0;
}

}  // namespace

int run_asset_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() >= 2 && args[0] == "check") return check(args, out, err);
  if (args.size() >= 2 && args[0] == "pose") return pose(args, out, err);
  err << kUsage;
  return 2;
}
