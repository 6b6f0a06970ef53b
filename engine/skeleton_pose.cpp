// Evaluating a skeleton at an instant: timelines over the setup pose, then the
// bones' world transforms and the attachments' quads.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/skeleton_data.h"

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Index of the last key at or before `time`; -1 before the first key.
template <class Key>
int key_at(const std::vector<Key>& keys, float time) {
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(after - keys.begin()) - 1;
}

// Fraction of the way from keys[i] to keys[i + 1], shaped by keys[i]'s curve.
template <class Key>
float fraction_between(const std::vector<Key>& keys, int i, float time) {
  float span = keys[i + 1].time - keys[i].time;
  float linear = span > 0 ? std::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
  return keys[i].curve.apply(linear);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float Curve::apply(float fraction) const {
  switch (type) {
    case Type::linear:
      return fraction;
    case Type::stepped:
      return fraction >= 1.0f ? 1.0f : 0.0f;
    case Type::bezier:
      break;
  }
  // Cubic Bézier from (0,0) to (1,1): find the parameter whose x is the
  // fraction (x is monotonic for control x in 0..1), then read its y.
  auto bezier = [](float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  float x1 = std::clamp(cx1, 0.0f, 1.0f), x2 = std::clamp(cx2, 0.0f, 1.0f);
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    float mid = (lo + hi) / 2;
    (bezier(x1, x2, mid) < fraction ? lo : hi) = mid;
  }
  return bezier(cy1, cy2, (lo + hi) / 2);
}

void set_to_setup_pose(const SkeletonData& data, SkeletonPose& pose) {
  pose.bones.resize(data.bones.size());
  pose.world.resize(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    pose.bones[i] = {b.x, b.y, b.rotation, b.scale_x, b.scale_y};
  }
  pose.slots.resize(data.slots.size());
  for (size_t i = 0; i < data.slots.size(); ++i) {
    pose.slots[i] = {data.slots[i].attachment, data.slots[i].color};
  }
}

void apply_animation(const AnimationData& animation, float time, SkeletonPose& pose, const SkeletonData& data) {
  for (const BoneTimeline& timeline : animation.bones) {
    SkeletonPose::Bone& bone = pose.bones[timeline.bone];
    const BoneData& setup = data.bones[timeline.bone];
    const auto& rotate = timeline.rotate;
    if (int i = key_at(rotate, time); i >= 0) {
      float angle = rotate[i].value;
      if (i + 1 < static_cast<int>(rotate.size())) {
        float turn = rotate[i + 1].value - angle;
        turn -= 360.0f * std::floor((turn + 180.0f) / 360.0f);  // the shorter way round
        angle += turn * fraction_between(rotate, i, time);
      }
      bone.rotation = setup.rotation + angle;
    }
    const auto& translate = timeline.translate;
    if (int i = key_at(translate, time); i >= 0) {
      float x = translate[i].x, y = translate[i].y;
      if (i + 1 < static_cast<int>(translate.size())) {
        float t = fraction_between(translate, i, time);
        x = lerp(x, translate[i + 1].x, t);
        y = lerp(y, translate[i + 1].y, t);
      }
      bone.x = setup.x + x;
      bone.y = setup.y + y;
    }
    const auto& scale = timeline.scale;
    if (int i = key_at(scale, time); i >= 0) {
      float x = scale[i].x, y = scale[i].y;
      if (i + 1 < static_cast<int>(scale.size())) {
        float t = fraction_between(scale, i, time);
        x = lerp(x, scale[i + 1].x, t);
        y = lerp(y, scale[i + 1].y, t);
      }
      bone.scale_x = setup.scale_x * x;
      bone.scale_y = setup.scale_y * y;
    }
  }
  for (const SlotTimeline& timeline : animation.slots) {
    SkeletonPose::Slot& slot = pose.slots[timeline.slot];
    if (int i = key_at(timeline.attachment, time); i >= 0) slot.attachment = timeline.attachment[i].name;
    const auto& color = timeline.color;
    if (int i = key_at(color, time); i >= 0) {
      ColorF c = color[i].color;
      if (i + 1 < static_cast<int>(color.size())) {
        float t = fraction_between(color, i, time);
        const ColorF& next = color[i + 1].color;
        c = {lerp(c.r, next.r, t), lerp(c.g, next.g, t), lerp(c.b, next.b, t), lerp(c.a, next.a, t)};
      }
      slot.color = c;
    }
  }
}

void update_world_transforms(const SkeletonData& data, SkeletonPose& pose) {
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const SkeletonPose::Bone& b = pose.bones[i];
    float c = std::cos(b.rotation * kDegrees), s = std::sin(b.rotation * kDegrees);
    // Counter-clockwise rotation of the scaled bone axes, y up.
    Affine local{c * b.scale_x, s * b.scale_x, -s * b.scale_y, c * b.scale_y, b.x, b.y};
    int parent = data.bones[i].parent;
    pose.world[i] = parent >= 0 ? pose.world[parent] * local : local;
  }
}

AttachmentQuad attachment_quad(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const Affine& bone_world) {
  // The attachment's width and height cover the region's original size;
  // whitespace stripped by the packer is put back as an offset.
  float original_w = region.original_width > 0 ? static_cast<float>(region.original_width) : attachment.width;
  float original_h = region.original_height > 0 ? static_cast<float>(region.original_height) : attachment.height;
  float region_scale_x = original_w > 0 ? attachment.width / original_w * attachment.scale_x : 0;
  float region_scale_y = original_h > 0 ? attachment.height / original_h * attachment.scale_y : 0;
  float left = -attachment.width / 2 * attachment.scale_x + region.offset_x * region_scale_x;
  float bottom = -attachment.height / 2 * attachment.scale_y + region.offset_y * region_scale_y;
  float right = left + region.width * region_scale_x;
  float top = bottom + region.height * region_scale_y;

  float c = std::cos(attachment.rotation * kDegrees), s = std::sin(attachment.rotation * kDegrees);
  Affine to_bone{c, s, -s, c, attachment.x, attachment.y};
  Affine to_skeleton = bone_world * to_bone;
  AttachmentQuad quad;
  const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  for (int i = 0; i < 4; ++i) quad.corners[i] = to_skeleton.apply(local[i]);

  float pw = page_width > 0 ? page_width : 1, ph = page_height > 0 ? page_height : 1;
  float u = region.x / pw, v = region.y / ph;
  if (!region.rotated) {
    float u2 = (region.x + region.width) / pw, v2 = (region.y + region.height) / ph;
    // v grows downwards on the page, so the lower corners take v2.
    quad.uvs[0] = {u, v2};
    quad.uvs[1] = {u2, v2};
    quad.uvs[2] = {u2, v};
    quad.uvs[3] = {u, v};
  } else {
    // Stored turned a quarter counter-clockwise: the image's top edge lies
    // along the left edge of the packed area.
    float u2 = (region.x + region.height) / pw, v2 = (region.y + region.width) / ph;
    quad.uvs[0] = {u2, v2};
    quad.uvs[1] = {u2, v};
    quad.uvs[2] = {u, v};
    quad.uvs[3] = {u, v2};
  }
  return quad;
}

}  // namespace engine
