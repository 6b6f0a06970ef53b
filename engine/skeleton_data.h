// Skeletal animation data: the part of the Spine JSON export and of the
// libGDX text atlas that the engine plays, and the pose computed from it.
//
// Skeleton JSON (any other member is ignored):
//   "skeleton":   {"width", "height"}                         optional
//   "bones":      [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}]
//                 parents come before their children; rotation in degrees,
//                 counter-clockwise; "length", shear and transform modes are
//                 ignored (every bone inherits rotation and scale).
//   "slots":      [{"name", "bone", "attachment", "color": "rrggbbaa"}]
//                 drawn in this order.
//   "skins":      {"default": {slot: {attachment: {...}}}}      (Spine <= 3.7)
//              or [{"name": "default", "attachments": {...}}]   (Spine >= 3.8)
//                 only the skin named "default" (else the first) is used.
//   attachment:   region only ("type" absent or "region"): "name" or "path"
//                 (the atlas region, default: the attachment's key), "x", "y",
//                 "rotation", "scaleX", "scaleY", "width", "height", "color".
//                 Attachments of other types are skipped.
//   "animations": {name: {"bones": {bone: {"rotate": [...], "translate": [...],
//                 "scale": [...]}}, "slots": {slot: {"attachment": [...],
//                 "color" or "rgba": [...]}}}}
//     rotate keys    {"time", "angle" or "value", "curve"}: added to the
//                    bone's setup rotation; between two keys the angle takes
//                    the shorter way round, so 0 -> 360 does not spin (a full
//                    turn needs intermediate keys, e.g. 0, 120, 240, 360).
//     translate keys {"time", "x", "y", "curve"}: added to the setup position.
//     scale keys     {"time", "x", "y", "curve"}: multiply the setup scale.
//     attachment     {"time", "name"} with "name": null hiding the slot.
//     color keys     {"time", "color": "rrggbbaa", "curve"}: replace the
//                    slot colour.
//   "time" defaults to 0, "x"/"y" to 0 (translate) or 1 (scale). "curve"
//   absent means linear, "stepped" holds the value until the next key, a
//   Bézier given as "curve": c1, "c2", "c3", "c4" (Spine 3.8) or as
//   "curve": [c1, c2, c3, c4] (earlier) is followed; any other curve form is
//   linear. Before its first key a timeline leaves the setup pose; after its
//   last key it holds the last value. An animation lasts until its last key.
//   Lengths (bone and attachment positions, sizes, translations) are
//   multiplied by the load scale.
//
// Atlas (libGDX text format, one or more pages separated by blank lines):
//   page.png                 the page image, relative to the atlas file
//   size: w, h               page properties (format, filter, repeat, pma
//   format: RGBA8888         are read and ignored; pages are drawn as
//   filter: Linear, Linear   straight alpha)
//   repeat: none
//   region_name              a line without ':' starts a region
//     rotate: false          false | true | 90 (stored turned 90 degrees
//                            counter-clockwise on the page)
//     xy: x, y               top-left corner on the page, y down
//     size: w, h             size of the packed image before turning
//     bounds: x, y, w, h     newer form of xy + size
//     orig: w, h             size before whitespace was stripped
//     offset: x, y           stripped whitespace left and below
//     offsets: x, y, w, h    newer form of offset + orig
//     index: -1              read and ignored
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const ColorF& o) const = default;
};

// How a key blends into the next one.
struct Curve {
  enum class Type { linear, stepped, bezier };
  Type type = Type::linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Maps the linear fraction 0..1 between two keys to the curved one.
  float apply(float fraction) const;
};

struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1;
};

struct RegionAttachment {
  std::string name;    // key in the skin
  std::string region;  // atlas region name
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, width = 0, height = 0;
  ColorF color;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment, empty for none
  ColorF color;
  std::map<std::string, RegionAttachment> attachments;  // of the default skin
};

struct FloatKey {
  float time = 0;
  float value = 0;
  Curve curve;
};

struct PairKey {
  float time = 0;
  float x = 0, y = 0;
  Curve curve;
};

struct ColorKey {
  float time = 0;
  ColorF color;
  Curve curve;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty: no attachment
};

struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<PairKey> translate;
  std::vector<PairKey> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct SkeletonData {
  float width = 0, height = 0;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AnimationData> animations;

  int find_bone(const std::string& name) const;
  int find_slot(const std::string& name) const;
  const AnimationData* find_animation(const std::string& name) const;
};

// Null (with a reason in *error when given) for text that is not a skeleton
// in the subset above.
std::shared_ptr<SkeletonData> parse_skeleton_json(const std::string& text, float scale, std::string* error = nullptr);

struct AtlasPage {
  std::string file;  // as written in the atlas, relative to it
  int width = 0, height = 0;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0;           // top-left on the page, y down
  int width = 0, height = 0;  // packed image before turning
  bool rotated = false;
  int original_width = 0, original_height = 0;
  int offset_x = 0, offset_y = 0;  // stripped whitespace left and below
};

struct AtlasData {
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;
  const AtlasRegion* find_region(const std::string& name) const;
};

std::shared_ptr<AtlasData> parse_atlas(const std::string& text, std::string* error = nullptr);

// One instant of a skeleton: local bone values, their world transforms (in
// the skeleton's own space, y up) and what each slot shows.
struct SkeletonPose {
  struct Bone {
    float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1;
  };
  struct Slot {
    std::string attachment;  // empty: nothing drawn
    ColorF color;
  };
  std::vector<Bone> bones;
  std::vector<Affine> world;
  std::vector<Slot> slots;
};

void set_to_setup_pose(const SkeletonData& data, SkeletonPose& pose);
// Applies the animation at `time` seconds (0..duration) over the pose.
void apply_animation(const AnimationData& animation, float time, SkeletonPose& pose, const SkeletonData& data);
void update_world_transforms(const SkeletonData& data, SkeletonPose& pose);

// The four corners (lower left, lower right, upper right, upper left of the
// attachment) in skeleton space, and their texture coordinates on the page.
struct AttachmentQuad {
  Vec2 corners[4];
  Vec2 uvs[4];
};
AttachmentQuad attachment_quad(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const Affine& bone_world);

}  // namespace engine
