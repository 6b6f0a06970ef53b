// Skeletal animations in the subset of the Spine JSON export the engine
// reads, with a libGDX text atlas and one PNG page for the region images.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/manifest.h"

namespace assetgen {

struct SkeletonBone {
  std::string name;
  std::string parent;  // empty for the root
  double x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1;
};

struct SkeletonSlot {
  std::string name;
  std::string bone;
  std::string attachment;  // shown in the setup pose
  std::string color = "ffffffff";
};

// A region attachment in the default skin; its image is the region of the same name.
struct SkeletonAttachment {
  std::string slot;
  std::string name;
  double x = 0, y = 0, rotation = 0;
  int width = 0, height = 0;
};

struct SkeletonRegion {
  std::string name;
  int width;
  int height;
  DrawFn draw;
};

// Keys are linear unless `stepped`; y is up, angles are degrees counter-clockwise.
struct TranslateKey {
  double time, x, y;
  bool stepped = false;
};
struct RotateKey {
  double time, angle;
  bool stepped = false;
};
struct ScaleKey {
  double time, x, y;
  bool stepped = false;
};
struct ColorKey {
  double time;
  std::string color;
  bool stepped = false;
};
struct AttachmentKey {
  double time;
  std::optional<std::string> name;  // nothing hides the slot
};

struct BoneTimeline {
  std::string bone;
  std::vector<TranslateKey> translate;
  std::vector<RotateKey> rotate;
  std::vector<ScaleKey> scale;
};

struct SlotTimeline {
  std::string slot;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
};

struct SkeletonAnimation {
  std::string name;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct SkeletonRecipe {
  std::string name;  // "basic_r" becomes ani/game/basic_r.{json,atlas,png}, "tutorial/ice" ani/tutorial/ice.*
  int width;
  int height;
  std::vector<SkeletonBone> bones;
  std::vector<SkeletonSlot> slots;
  std::vector<SkeletonAttachment> attachments;
  std::vector<SkeletonRegion> regions;
  std::vector<SkeletonAnimation> animations;
};

// A piece of the skeleton: a bone under the root at (x, y), its slot and a region attachment of w x h.
void add_piece(SkeletonRecipe& s, const std::string& name, const std::string& region, int w, int h, double x = 0,
               double y = 0);

std::string skeleton_json(const SkeletonRecipe& skeleton);
// The asset path of a skeleton's files without the extension.
std::string skeleton_base(const std::string& name);

// Packs the regions, then writes the .json, .atlas and .png under out_dir at skeleton_base.
void write_skeleton(const SkeletonRecipe& skeleton, const std::filesystem::path& out_dir, Manifest& manifest);

}  // namespace assetgen
