/*
 * Turns a skeleton recipe into a JSON description, a text atlas and a PNG page that share one base
 * path. write_skeleton drives the work: it packs the region sizes, draws each region into its
 * rectangle, and hands the same packing to atlas_text so that the listed coordinates match the
 * pixels. Regions and packed rectangles are paired by index alone. skeleton_json depends only on
 * the recipe, and its ordered JSON type keeps keys in the order they are inserted.
 */
#include "tools/assetgen/skeleton.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/packer.h"

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers print as integers and the rest with three decimals, so the
// files stay small and read like a hand export.
Json number(double v) {
  // For example, 0.14999999 becomes 0.15, and 2.0004 becomes 2 and is then written as an integer.
  const double rounded = std::round(v * 1000.0) / 1000.0;
  // The 1e9 bound keeps the cast well inside the range of long long; larger values stay doubles. A
  // tiny negative such as -0.0002 rounds to minus zero and comes out as a plain 0.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<long long>(rounded);
  return rounded;
}

template <typename Key>
void add_curve(Json& key, const Key& k) {
  // Linear is the default in the format, so only stepped keys carry a curve entry.
  if (k.stepped) key["curve"] = "stepped";
}

// Empty tracks are left out, so the bone keeps its setup value for them. The bone's name is not
// written here; skeleton_json uses it as the key of this object.
Json bone_timelines(const BoneTimeline& t) {
  Json out = Json::object();
  if (!t.translate.empty()) {
    Json keys = Json::array();
    for (const TranslateKey& k : t.translate) {
      Json key = {{"time", number(k.time)}, {"x", number(k.x)}, {"y", number(k.y)}};
      add_curve(key, k);
      keys.push_back(key);
    }
    out["translate"] = keys;
  }
  if (!t.rotate.empty()) {
    Json keys = Json::array();
    for (const RotateKey& k : t.rotate) {
      Json key = {{"time", number(k.time)}, {"angle", number(k.angle)}};
      add_curve(key, k);
      keys.push_back(key);
    }
    out["rotate"] = keys;
  }
  if (!t.scale.empty()) {
    Json keys = Json::array();
    for (const ScaleKey& k : t.scale) {
      Json key = {{"time", number(k.time)}, {"x", number(k.x)}, {"y", number(k.y)}};
      add_curve(key, k);
      keys.push_back(key);
    }
    out["scale"] = keys;
  }
  return out;
}

Json slot_timelines(const SlotTimeline& t) {
  Json out = Json::object();
  if (!t.color.empty()) {
    Json keys = Json::array();
    for (const ColorKey& k : t.color) {
      Json key = {{"time", number(k.time)}, {"color", k.color}};
      add_curve(key, k);
      keys.push_back(key);
    }
    out["color"] = keys;
  }
  if (!t.attachment.empty()) {
    Json keys = Json::array();
    for (const AttachmentKey& k : t.attachment) {
      // A key without a name is written as JSON null, which hides the slot from that time on.
      // Leaving the key out would keep the previous image showing.
      keys.push_back({{"time", number(k.time)}, {"name", k.name ? Json(*k.name) : Json(nullptr)}});
    }
    out["attachment"] = keys;
  }
  return out;
}

// The page is named without its folder, as the PNG lies beside the atlas: "tutorial/ice" gives
// "ice.png". Regions are neither trimmed nor rotated, so size equals orig and the offset is zero.
// The packing must come from this recipe's regions in their present order.
std::string atlas_text(const SkeletonRecipe& skeleton, const PackResult& packed) {
  std::ostringstream out;
  out << std::filesystem::path(skeleton.name).filename().string() << ".png\n"
      << "size: " << packed.page_width << "," << packed.page_height << "\n"
      << "format: RGBA8888\n"
      << "filter: Linear,Linear\n"
      << "repeat: none\n";
  for (size_t i = 0; i < skeleton.regions.size(); ++i) {
    const SkeletonRegion& region = skeleton.regions[i];
    const PackRect& r = packed.rects[i];
    out << region.name << "\n"
        << "  rotate: false\n"
        << "  xy: " << r.x << ", " << r.y << "\n"
        << "  size: " << r.width << ", " << r.height << "\n"
        << "  orig: " << r.width << ", " << r.height << "\n"
        << "  offset: 0, 0\n"
        << "  index: -1\n";
  }
  return out.str();
}

}  // namespace

// Any slash means the name brings its own folder under ani/; only plain names go to the game
// folder.
std::string skeleton_base(const std::string& name) {
  return name.find('/') == std::string::npos ? "ani/game/" + name : "ani/" + name;
}

std::string skeleton_json(const SkeletonRecipe& skeleton) {
  Json root;
  root["skeleton"] = {{"width", skeleton.width}, {"height", skeleton.height}, {"spine", "3.8"}};
  Json bones = Json::array();
  // Bones are written in recipe order without sorting. Spine JSON lists a parent before its
  // children, so recipes have to add them that way.
  for (const SkeletonBone& b : skeleton.bones) {
    Json bone = {{"name", b.name}};
    // A bone without a parent is written by name only, so an offset, rotation or scale set on the
    // root does not reach the file.
    if (!b.parent.empty()) {
      bone["parent"] = b.parent;
      bone["x"] = number(b.x);
      bone["y"] = number(b.y);
      bone["rotation"] = number(b.rotation);
      bone["scaleX"] = number(b.scale_x);
      bone["scaleY"] = number(b.scale_y);
    }
    bones.push_back(bone);
  }
  root["bones"] = bones;
  Json slots = Json::array();
  // Slot order is also the drawing order: later slots cover earlier ones.
  for (const SkeletonSlot& s : skeleton.slots) {
    slots.push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", s.attachment}, {"color", s.color}});
  }
  root["slots"] = slots;
  Json skin = Json::object();
  for (const SkeletonAttachment& a : skeleton.attachments) {
    // Indexing creates the slot's object on first use, so several attachments gather under one
    // slot. A repeated slot and name pair replaces the earlier entry.
    skin[a.slot][a.name] = {{"x", number(a.x)},
                            {"y", number(a.y)},
                            {"rotation", number(a.rotation)},
                            {"width", a.width},
                            {"height", a.height}};
  }
  root["skins"] = {{"default", skin}};
  Json animations = Json::object();
  for (const SkeletonAnimation& anim : skeleton.animations) {
    // Starting from an object makes an animation without tracks write {} and not null. Two
    // timelines for the same bone do not merge; the last one stands.
    Json bone_json = Json::object();
    for (const BoneTimeline& t : anim.bones) bone_json[t.bone] = bone_timelines(t);
    Json slot_json = Json::object();
    for (const SlotTimeline& t : anim.slots) slot_json[t.slot] = slot_timelines(t);
    animations[anim.name] = {{"bones", bone_json}, {"slots", slot_json}};
  }
  root["animations"] = animations;
  return root.dump(1) + "\n";
}

void write_skeleton(const SkeletonRecipe& skeleton, const std::filesystem::path& out_dir, Manifest& manifest) {
  std::vector<PackSize> sizes;
  for (const SkeletonRegion& r : skeleton.regions) sizes.push_back({r.width, r.height});
  const auto packed = pack_rects(sizes);
  // Checked before any drawing or writing, so a recipe that does not fit leaves no partial set of
  // files.
  if (!packed) throw std::runtime_error("the regions of " + skeleton.name + " do not fit on one page");

  SurfacePtr page = make_surface(packed->page_width, packed->page_height);
  {
    // The inner scope releases the context before the page is written out.
    ContextPtr cr = make_context(page.get());
    for (size_t i = 0; i < skeleton.regions.size(); ++i) {
      const PackRect& r = packed->rects[i];
      // Each region draws from its own (0, 0), and the clip stops art that overshoots from
      // spilling into a neighbour. A clip can only shrink, so without the restore the next region
      // would be cut by this one's rectangle.
      cairo_save(cr.get());
      cairo_translate(cr.get(), r.x, r.y);
      cairo_rectangle(cr.get(), 0, 0, r.width, r.height);
      cairo_clip(cr.get());
      cairo_new_path(cr.get());
      skeleton.regions[i].draw(cr.get(), r.width, r.height);
      cairo_restore(cr.get());
    }
  }
  const std::string base = skeleton_base(skeleton.name);
  write_png(page.get(), out_dir / (base + ".png"));
  const std::string atlas = atlas_text(skeleton, *packed);
  write_file(out_dir / (base + ".atlas"), atlas.data(), atlas.size());
  const std::string json = skeleton_json(skeleton);
  write_file(out_dir / (base + ".json"), json.data(), json.size());
  // The manifest gets paths relative to out_dir, and only once all three files have been written.
  for (const char* ext : {".json", ".atlas", ".png"}) manifest.add_file(base + ext);
}

void add_piece(SkeletonRecipe& s, const std::string& name, const std::string& region, int w, int h, double x,
               double y) {
  // Bone and slot share the piece's name, so it must be unique in the recipe. The bone "root" and
  // a region of the given name have to be supplied by the caller; nothing here checks them.
  // Keeping regions separate lets several pieces show one image.
  s.bones.push_back({name, "root", x, y, 0, 1, 1});
  s.slots.push_back({name, name, region, "ffffffff"});
  s.attachments.push_back({name, region, 0, 0, 0, w, h});
}

}  // namespace assetgen
