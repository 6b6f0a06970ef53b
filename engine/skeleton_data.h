// Skeletal animation data: the part of the Spine JSON export and of the
// libGDX text atlas that the engine plays, and the pose computed from it.
//
// Skeleton JSON. The format version is read from "skeleton": {"spine":
// "4.1.23"} (absent: read as 3.8); versions 1.x to 4.2 are understood, each
// with its own meaning where the format changed. Members not listed here are
// ignored; features listed as "not drawn" load, and each one the file uses is
// named once in SkeletonData::warnings.
//   "bones":  [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY",
//             "shearX", "shearY", "transform" (3.x) or "inherit" (4.2):
//             "normal" | "onlyTranslation" | "noRotationOrReflection" |
//             "noScale" | "noScaleOrReflection"}]; before 3.5 the booleans
//             "inheritRotation" and "inheritScale". Parents come first.
//             "skin": true bones take part only while the chosen skin lists
//             them in its "bones".
//             Rotation in degrees, counter-clockwise; shear turns the x and y
//             axes apart.
//   "slots":  [{"name", "bone", "attachment", "color": "rrggbbaa",
//             "blend": "normal" | "additive" | "multiply" | "screen"}],
//             drawn in this order unless a draw-order timeline changes it.
//             "dark" (a second tint) is not drawn.
//   "skins":  {"name": {slot: {key: attachment}}}               (up to 3.7)
//          or [{"name", "attachments": {slot: {key: attachment}}}] (3.8 on)
//             An attachment key is looked up in the chosen skin first, then
//             in "default" (SkeletonAnimation::set_skin; "default" alone
//             until one is chosen).
//   attachment: region ("type" absent or "region"): "name"/"path" (the atlas
//             region; default: the key), "x", "y", "rotation", "scaleX",
//             "scaleY", "width", "height", "color", and from 4.1 "sequence":
//             {"count", "start" (1), "digits" (0), "setup" (0)}: the regions
//             path + start..start+count-1, zero-padded to `digits`.
//             Mesh ("mesh", before 3.0 also "skinnedmesh"/"weightedmesh"):
//             the same region keys plus "uvs" (0..1 over the region's
//             original picture, v down), "triangles" and "vertices": x, y per
//             uv pair in the slot bone's space, or weighted, per vertex
//             [bone count, then bone index, x, y, weight for each]. A
//             "linkedmesh" takes the vertices of "parent" (in "skin", else
//             default) with a region of its own.
//             Bounding boxes, points and paths draw nothing by design;
//             clipping attachments do not clip.
//   "ik":     [{"name", "order", "bones": [one, or a parent and its child],
//             "target", "mix" (1), "bendPositive" (true)}]: the chain's end
//             turned to reach the target bone, in "order"; a two-bone
//             parent is taken as evenly scaled. "softness", "stretch",
//             "compress" and "uniform" are not applied.
//   "transform": [{"name", "order", "bones", "target", "rotation", "x",
//             "y", "scaleX", "scaleY", "shearY" (offsets), mixes "rotateMix",
//             "translateMix", "scaleMix", "shearMix" (up to 3.x) or
//             "mixRotate", "mixX", "mixY", "mixScaleX", "mixScaleY",
//             "mixShearY" (4.x), all 1 by default}]: the bones' world
//             rotation, position, scale and shear move towards the target's
//             (plus the offsets) by the mixes. "local" and "relative" ones
//             are not applied, nor are path and physics constraints.
//   "animations": {name: {"bones", "slots", "ik", "drawOrder", "deform",
//             "attachments" (4.1: {skin: {slot: {key: {"sequence": [...],
//             "deform": [...]}}}}), "events"}}
//     bone timelines: "rotate", "translate", "scale", "shear"; from 4.0 also
//             "translatex", "translatey", "scalex", "scaley", "shearx",
//             "sheary"; from 4.2 "inherit" keys {"time", "inherit"}.
//             Rotation and shear add to the setup value, translation too
//             (times the load scale), scale multiplies it.
//     "ik": {constraint: [{"time", "mix", "bendPositive", "curve"}]};
//     "transform": {constraint: [{"time", the mixes, "curve"}]}.
//     deform keys {"time", "offset", "vertices", "curve"} (under
//             "deform": {skin: {slot: {key: [...]}}} up to 4.0, "ffd" before
//             3.0): offsets of the mesh's vertices, or of each bone entry of
//             a weighted one, from `offset` on; times the load scale.
//     slot timelines: "attachment" {"name"} (null hides the slot), "color"
//             (up to 3.8) or "rgba", "rgb", "alpha" (4.0 on) replacing the
//             slot colour; "twoColor", "rgba2", "rgb2" apply their light
//             colour only.
//     "drawOrder": [{"time", "offsets": [{"slot", "offset"}]}]: the listed
//             slots move by their offset, the others keep their order.
//     sequence keys {"time", "mode": "hold" | "once" | "loop" | "pingpong" |
//             "onceReverse" | "loopReverse" | "pingpongReverse", "index",
//             "delay"}: the frame shown while the slot shows that attachment.
//     Keys: "time" (default 0); values "angle" (up to 3.x) or "value",
//     "x", "y", "color". "curve" absent: linear; "stepped": held until the
//     next key; a Bézier:
//       up to 3.7  "curve": [cx1, cy1, cx2, cy2]          fractions 0..1
//       3.8        "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2
//       4.x        "curve": [cx1, cy1, cx2, cy2, ...]     absolute times and
//                  values, four numbers per value of the timeline (eight for
//                  x and y, sixteen for rgba).
//     Rotation up to 3.x takes the shorter way round between two keys (0 to
//     270 turns back by 90); from 4.0 the keys' values are followed as they
//     are (0 to 270 turns forward). Before its first key a timeline leaves
//     the setup pose; after its last it holds the last value. An animation
//     lasts until its last key of any kind (events included).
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
// Text that does not look like this (no page picture name, a region without
// a size, no region at all) is refused.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"

namespace engine {

struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const ColorF& o) const = default;
};

// How one value goes from a key to the next. Bézier control points are in
// the timeline's own units: seconds and the value (degrees, pixels, ...).
struct Curve {
  enum class Type { linear, stepped, bezier };
  Type type = Type::linear;
  float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
};

// Up to six values (x and y; r, g, b, a; a constraint's mixes) at one time.
struct Key {
  float time = 0;
  float values[6] = {0, 0, 0, 0, 0, 0};
  Curve curves[6];
};

enum class Inherit { normal, only_translation, no_rotation_or_reflection, no_scale, no_scale_or_reflection };

enum class BoneProperty {
  rotate,
  translate,
  translate_x,
  translate_y,
  scale,
  scale_x,
  scale_y,
  shear,
  shear_x,
  shear_y
};
enum class SlotProperty { rgba, rgb, alpha };

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::rotate;
  // Rotation of exports before 4.0: the shorter way round between keys.
  bool shortest_rotation = false;
  std::vector<Key> keys;
};

struct SlotTimeline {
  int slot = 0;
  SlotProperty property = SlotProperty::rgba;
  std::vector<Key> keys;
};

// Keys of a transform constraint: values are its six mixes.
struct TransformTimeline {
  int constraint = 0;
  std::vector<Key> keys;
};

// Keys of an IK constraint: values[0] is the mix; the bend direction of
// each key holds until the next.
struct IkTimeline {
  int constraint = 0;
  std::vector<Key> keys;
  std::vector<bool> bend_positive;
};

struct InheritKey {
  float time = 0;
  Inherit inherit = Inherit::normal;
};

struct InheritTimeline {
  int bone = 0;
  std::vector<InheritKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty: no attachment
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

enum class SequenceMode { hold, once, loop, pingpong, once_reverse, loop_reverse, pingpong_reverse };

struct SequenceKey {
  float time = 0;
  SequenceMode mode = SequenceMode::hold;
  int index = 0;
  float delay = 0;
};

struct SequenceTimeline {
  int slot = 0;
  std::string attachment;  // key of the attachment the frames belong to
  int count = 1;           // frames of that attachment's sequence
  std::vector<SequenceKey> keys;
};

// Offsets of a mesh's vertices (x, y per plain vertex, or per bone entry of
// a weighted one); empty: none. The curve runs from 0 at this key to 1 at
// the next.
struct DeformKey {
  float time = 0;
  std::vector<float> offsets;
  Curve curve;
};

struct DeformTimeline {
  int slot = 0;
  std::string attachment;
  std::vector<DeformKey> keys;
};

struct DrawOrderKey {
  float time = 0;
  std::vector<int> order;  // slot indices back to front; empty: setup order
};

// The frame of a sequence a key shows `elapsed` seconds after its time.
int sequence_frame(const SequenceKey& key, int count, float elapsed);

struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, shear_x = 0, shear_y = 0;
  Inherit inherit = Inherit::normal;
  bool skin_required = false;  // active only while the skin lists it
  float length = 0;
};

// Turns one bone, or a parent and its child, so the chain's end reaches the
// target bone.
// Moves bones' world rotation, position, scale and shear towards those of
// the target, by the mixes (rotation, x, y, scale x, scale y, shear y).
struct TransformConstraintData {
  std::string name;
  int order = 0;
  std::vector<int> bones;
  int target = 0;
  float offset_rotation = 0, offset_x = 0, offset_y = 0, offset_scale_x = 0, offset_scale_y = 0, offset_shear_y = 0;
  float mix[6] = {1, 1, 1, 1, 1, 1};
};

// An IK or transform constraint, in the order the constraints apply.
struct ConstraintRef {
  bool ik = true;
  int index = 0;
};

struct IkConstraintData {
  std::string name;
  int order = 0;
  std::vector<int> bones;
  int target = 0;
  float mix = 1;
  bool bend_positive = true;
};

struct AttachmentSequence {
  int count = 0;  // 0: a plain region
  int start = 1, digits = 0, setup_index = 0;
};

// The vertices of a mesh attachment (lengths already times the load scale).
struct MeshData {
  std::vector<float> uvs;       // u, v per vertex
  std::vector<int> triangles;   // three vertex indices each
  std::vector<float> vertices;  // x, y per vertex, or the weighted stream
  bool weighted = false;
};

// A region attachment, or a mesh drawn with a region's picture.
struct RegionAttachment {
  std::string name;    // key in the skin
  std::string region;  // atlas region name (of a sequence: the prefix)
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, width = 0, height = 0;
  ColorF color;
  AttachmentSequence sequence;
  std::shared_ptr<const MeshData> mesh;  // null: a plain quad
  // The atlas region showing frame `index` of a sequence (the region itself
  // for a plain one).
  std::string region_for(int index) const;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment, empty for none
  ColorF color;
  BlendMode blend = BlendMode::normal;
};

struct SkinData {
  std::string name;
  std::vector<std::map<std::string, RegionAttachment>> attachments;  // by slot
  std::vector<int> bones;                                            // skin-required bones it turns on
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<InheritTimeline> inherits;
  std::vector<IkTimeline> ik;
  std::vector<TransformTimeline> transforms;
  std::vector<SlotTimeline> slots;
  std::vector<AttachmentTimeline> attachments;
  std::vector<SequenceTimeline> sequences;
  std::vector<DeformTimeline> deforms;
  std::vector<DrawOrderKey> draw_order;
};

struct SkeletonData {
  std::string version;  // as written; "3.8" when the file has none
  int version_major = 3, version_minor = 8;
  float width = 0, height = 0;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;
  std::vector<IkConstraintData> ik;
  std::vector<TransformConstraintData> transforms;
  std::vector<ConstraintRef> constraint_order;
  std::vector<AnimationData> animations;
  // One line per feature of the file that is not drawn as it was made.
  std::vector<std::string> warnings;
  // Name -> first index, filled as a file is read, so that every parent,
  // slot and timeline finds its bone at once (a chain of a million bones
  // reads in linear time). Data built by hand leaves them empty and is
  // searched in order.
  std::unordered_map<std::string, int> bone_index, slot_index;

  int find_bone(const std::string& name) const;
  int find_slot(const std::string& name) const;
  const SkinData* find_skin(const std::string& name) const;
  const AnimationData* find_animation(const std::string& name) const;
  // `key` of the slot in `skin`, else in the default skin; null when neither
  // has it (skin may be null).
  const RegionAttachment* find_attachment(const SkinData* skin, int slot, const std::string& key) const;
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

// One line per region attachment whose atlas region (or sequence frame) the
// atlas lacks: those draw nothing.
std::vector<std::string> missing_regions(const SkeletonData& data, const AtlasData& atlas);

// One instant of a skeleton: local bone values, their world transforms (in
// the skeleton's own space, y up), what each slot shows and the order the
// slots are drawn in.
struct SkeletonPose {
  struct Bone {
    float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, shear_x = 0, shear_y = 0;
    Inherit inherit = Inherit::normal;
  };
  struct Slot {
    std::string attachment;  // empty: nothing drawn
    ColorF color;
    int sequence_index = -1;    // -1: the sequence's setup frame
    std::vector<float> deform;  // vertex offsets of the mesh shown; empty: none
  };
  struct Ik {
    float mix = 1;
    bool bend_positive = true;
  };
  std::vector<Bone> bones;  // as animated, before IK turns them
  std::vector<Ik> ik;
  std::vector<std::vector<float>> transform_mix;  // six per transform constraint
  std::vector<Affine> world;
  std::vector<Slot> slots;
  std::vector<int> draw_order;
};

void set_to_setup_pose(const SkeletonData& data, SkeletonPose& pose);
// Which bones take part with this skin (may be null): all but the
// skin-required ones the skin does not list; a listed bone's parents too.
// Slots on other bones draw nothing.
std::vector<bool> active_bones(const SkeletonData& data, const SkinData* skin);
// Applies the animation at `time` seconds (0..duration) over the pose.
void apply_animation(const AnimationData& animation, float time, SkeletonPose& pose, const SkeletonData& data);
// World transforms of the animated bones, then of the bones IK turns.
void update_world_transforms(const SkeletonData& data, SkeletonPose& pose);
// Turns the bones of one IK constraint (in `bones`, the values used for the
// world transforms) towards its target, whose world transform is given.
void apply_ik(const SkeletonData& data, const IkConstraintData& ik, const SkeletonPose::Ik& state,
              const std::vector<Affine>& world, std::vector<SkeletonPose::Bone>& bones);

// A mesh attachment's vertices in skeleton space (moved by the slot's deform
// offsets; `bone` is the slot's bone), its texture coordinates on the page
// and its triangles' vertex indices.
struct AttachmentMesh {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;
  const std::vector<int>* triangles = nullptr;
};
AttachmentMesh attachment_mesh(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const SkeletonPose& pose, int slot, int bone);

// The four corners (lower left, lower right, upper right, upper left of the
// attachment) in skeleton space, and their texture coordinates on the page.
struct AttachmentQuad {
  Vec2 corners[4];
  Vec2 uvs[4];
};
AttachmentQuad attachment_quad(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const Affine& bone_world);

}  // namespace engine
