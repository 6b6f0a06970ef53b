// Evaluating a skeleton at an instant: timelines over the setup pose, then the
// bones' world transforms and the attachments' quads.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/skeleton_data.h"

namespace engine {

namespace {

// Bones, timelines and attachments keep their angles in degrees, while the trigonometric functions
// take radians. Multiplying by this goes to radians and dividing by it comes back.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Index of the last key at or before `time`; -1 before the first key.
template <class Key>
int key_at(const std::vector<Key>& keys, float time) {
  // The first key later than the time is found, and the one before it is the answer, so keys must
  // be sorted by time. Of keys sharing a time the last wins: for times 0, 1, 1, 2 and time 1 the
  // search stops at index 3 and the result is 2. An empty list gives -1.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(after - keys.begin()) - 1;
}

// Brings an angle into the range from -180 up to but not including 180, so adding it turns the
// short way round. For 270 the floor of 450 / 360 is 1 and the result is -90; exactly 180 becomes
// -180.
float shorter_turn(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

// A cubic Bézier from (t0, v0) to (t1, v1): the value where its time is
// `time`. Control times are kept within the span so time only grows along
// the curve.
float bezier_value(float t0, float v0, const Curve& c, float t1, float v1, float time) {
  auto cubic = [](float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
  };
  // Only the control times are clamped, not the control values, so the value may still overshoot
  // v0 or v1. The clamp needs t0 <= t1, which sorted keys give.
  float x1 = std::clamp(c.cx1, t0, t1), x2 = std::clamp(c.cx2, t0, t1);
  float lo = 0, hi = 1;
  // Bisection on the curve parameter. It works because time never runs backwards along the curve,
  // so the half holding the wanted time is known from its midpoint. Thirty halvings are finer than
  // a float can resolve near 1.
  for (int i = 0; i < 30; ++i) {
    float mid = (lo + hi) / 2;
    (cubic(t0, x1, x2, t1, mid) < time ? lo : hi) = mid;
  }
  return cubic(v0, c.cy1, c.cy2, v1, (lo + hi) / 2);
}

// Value `channel` of the timeline at `time`, keys[i] being the last key at
// or before it.
float value_at(const std::vector<Key>& keys, int i, int channel, float time, bool shortest_rotation) {
  // The index must not be negative. Callers leave early when key_at returns -1.
  const Key& key = keys[i];
  float from = key.values[channel];
  // After the last key its value holds.
  if (i + 1 >= static_cast<int>(keys.size())) return from;
  const Key& next = keys[i + 1];
  float to = next.values[channel];
  // The end value is moved by whole turns until it lies within half a turn of the start. From 350
  // to 10 the difference -340 becomes 20, so the end is 370 and the bone turns forward by 20
  // degrees instead of back by 340.
  if (shortest_rotation) to = from + shorter_turn(to - from);
  const Curve& curve = key.curves[channel];
  switch (curve.type) {
    case Curve::Type::stepped:
      return from;
    case Curve::Type::bezier:
      return bezier_value(key.time, from, curve, next.time, to, time);
    case Curve::Type::linear:
      break;
  }
  float span = next.time - key.time;
  // The share of the way to the next key, kept in 0..1 and guarded against dividing by an empty
  // span. Keys at 1 and 3 with time 1.5 give 0.25.
  float t = span > 0 ? std::clamp((time - key.time) / span, 0.0f, 1.0f) : 1.0f;
  return from + (to - from) * t;
}

// Values are applied to the setup pose, not to what the bone holds now, so evaluating the same
// instant twice gives the same result. Rotation, position and shear are added and scale is
// multiplied: setup rotation 30 with key value 15 gives 45, setup scale 2 with key value 0.5 gives
// 1. Before the first key the bone is left as it is.
void apply_bone_timeline(const BoneTimeline& timeline, float time, SkeletonPose::Bone& bone, const BoneData& setup) {
  int i = key_at(timeline.keys, time);
  if (i < 0) return;
  auto value = [&](int channel) { return value_at(timeline.keys, i, channel, time, timeline.shortest_rotation); };
  switch (timeline.property) {
    case BoneProperty::rotate:
      bone.rotation = setup.rotation + value(0);
      break;
    case BoneProperty::translate:
      bone.x = setup.x + value(0);
      bone.y = setup.y + value(1);
      break;
    case BoneProperty::translate_x:
      bone.x = setup.x + value(0);
      break;
    // A timeline for a single axis stores its value in channel 0, also when the axis is y.
    case BoneProperty::translate_y:
      bone.y = setup.y + value(0);
      break;
    case BoneProperty::scale:
      bone.scale_x = setup.scale_x * value(0);
      bone.scale_y = setup.scale_y * value(1);
      break;
    case BoneProperty::scale_x:
      bone.scale_x = setup.scale_x * value(0);
      break;
    case BoneProperty::scale_y:
      bone.scale_y = setup.scale_y * value(0);
      break;
    case BoneProperty::shear:
      bone.shear_x = setup.shear_x + value(0);
      bone.shear_y = setup.shear_y + value(1);
      break;
    case BoneProperty::shear_x:
      bone.shear_x = setup.shear_x + value(0);
      break;
    case BoneProperty::shear_y:
      bone.shear_y = setup.shear_y + value(0);
      break;
  }
}

// Unlike bone values, slot colours replace the current colour outright and the setup colour plays
// no part. Before the first key the slot keeps what it has.
void apply_slot_timeline(const SlotTimeline& timeline, float time, SkeletonPose::Slot& slot) {
  int i = key_at(timeline.keys, time);
  if (i < 0) return;
  auto value = [&](int channel) { return value_at(timeline.keys, i, channel, time, false); };
  if (timeline.property == SlotProperty::alpha) {
    slot.color.a = value(0);
    return;
  }
  slot.color.r = value(0);
  slot.color.g = value(1);
  slot.color.b = value(2);
  // Without an alpha channel in the timeline the slot's alpha stays, so a separate alpha timeline
  // can drive it alongside.
  if (timeline.property == SlotProperty::rgba) slot.color.a = value(3);
}

// The offsets between keys[i] and the next, the curve giving the share.
std::vector<float> deform_at(const std::vector<DeformKey>& keys, int i, float time) {
  const DeformKey& key = keys[i];
  // The last key and a stepped key hold their offsets unchanged.
  if (i + 1 >= static_cast<int>(keys.size()) || key.curve.type == Curve::Type::stepped) return key.offsets;
  const DeformKey& next = keys[i + 1];
  float share = 0;
  if (key.curve.type == Curve::Type::bezier) {
    // The curve runs from 0 to 1 here because one share moves all the offsets together, where
    // other timelines have a curve for each channel.
    share = bezier_value(key.time, 0, key.curve, next.time, 1, time);
  } else {
    float span = next.time - key.time;
    share = span > 0 ? std::clamp((time - key.time) / span, 0.0f, 1.0f) : 1.0f;
  }
  if (key.offsets.empty() && next.offsets.empty()) return {};
  // A list that is shorter or empty counts as zeros from its end on, so a key without offsets
  // means the undeformed shape. Going from {2, 4} to an empty key at share 0.5 gives {1, 2}.
  size_t size = std::max(key.offsets.size(), next.offsets.size());
  std::vector<float> out(size, 0);
  for (size_t k = 0; k < size; ++k) {
    float from = k < key.offsets.size() ? key.offsets[k] : 0, to = k < next.offsets.size() ? next.offsets[k] : 0;
    out[k] = from + (to - from) * share;
  }
  return out;
}

}  // namespace

// Turns the time since a key into a frame number. The key's own index is the starting point, and
// the mode decides how the running index folds back into 0..count - 1.
int sequence_frame(const SequenceKey& key, int count, float elapsed) {
  int index = key.index;
  // Leaving on an empty sequence also keeps the remainders below from dividing by zero.
  if (key.mode == SequenceMode::hold || count <= 0) return index;
  // The small addend keeps a quotient that rounding left just under a whole number from showing
  // the previous frame. With delay 0.1, elapsed 0.25 and key index 1, two frames have passed and
  // the index is 3.
  if (key.delay > 0) index += static_cast<int>(elapsed / key.delay + 0.0001f);
  // The end frames appear once in each pass. Four frames give 6 steps: 0 1 2 3 2 1.
  const int bounce = 2 * count - 2;  // frames of one forward-and-back pass
  switch (key.mode) {
    case SequenceMode::hold:
      break;
    case SequenceMode::once:
      return std::min(count - 1, index);
    case SequenceMode::loop:
      return index % count;
    case SequenceMode::pingpong:
      // A single frame makes the pass length 0, which must not be used as a divisor. With four
      // frames, index 4 is past the end and folds to 6 - 4 = 2.
      index = bounce == 0 ? 0 : index % bounce;
      return index >= count ? bounce - index : index;
    case SequenceMode::once_reverse:
      // Counts down from the last frame and stays on frame 0 when done.
      return std::max(count - 1 - index, 0);
    case SequenceMode::loop_reverse:
      // The remainder is taken before the subtraction: with four frames, index 5 gives 3 - 1 = 2.
      return count - 1 - index % count;
    case SequenceMode::pingpong_reverse:
      // Starting count - 1 steps into the pass puts the first frame shown at the end. With four
      // frames, indices 0, 1, 2, 3 show 3, 2, 1, 0.
      index = bounce == 0 ? 0 : (index + count - 1) % bounce;
      return index >= count ? bounce - index : index;
  }
  return index;
}

// Sizes each array of the pose for this skeleton and resets its values. It has to run before
// apply_animation, which indexes these arrays without checking and leaves alone what no key has
// reached. World transforms only get their space here; update_world_transforms fills them.
void set_to_setup_pose(const SkeletonData& data, SkeletonPose& pose) {
  pose.bones.resize(data.bones.size());
  pose.world.resize(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    pose.bones[i] = {b.x, b.y, b.rotation, b.scale_x, b.scale_y, b.shear_x, b.shear_y, b.inherit};
  }
  // One list of six mixes for each transform constraint, a copy that timelines may overwrite.
  pose.transform_mix.resize(data.transforms.size());
  for (size_t i = 0; i < data.transforms.size(); ++i)
    pose.transform_mix[i].assign(data.transforms[i].mix, data.transforms[i].mix + 6);
  pose.ik.resize(data.ik.size());
  for (size_t i = 0; i < data.ik.size(); ++i) pose.ik[i] = {data.ik[i].mix, data.ik[i].bend_positive};
  pose.slots.resize(data.slots.size());
  pose.draw_order.resize(data.slots.size());
  for (size_t i = 0; i < data.slots.size(); ++i) {
    // The whole slot is replaced, which drops any deform from an earlier animation. Sequence index
    // -1 stands for the attachment's own setup frame.
    pose.slots[i] = {data.slots[i].attachment, data.slots[i].color, -1};
    pose.draw_order[i] = static_cast<int>(i);
  }
}

std::vector<bool> active_bones(const SkeletonData& data, const SkinData* skin) {
  std::vector<bool> active(data.bones.size());
  for (size_t i = 0; i < data.bones.size(); ++i) active[i] = !data.bones[i].skin_required;
  if (skin) {
    // A walk up the parents stops where an earlier one passed: every bone is
    // reached once, however long the chains.
    std::vector<bool> reached(data.bones.size());
    for (int bone : skin->bones) {
      for (int b = bone; b >= 0 && !reached[b]; b = data.bones[b].parent) {
        reached[b] = true;
        active[b] = true;
      }
    }
  }
  return active;
}

// Lays the animation over whatever the pose holds, so a timeline whose first key is still ahead
// leaves the earlier value. Start from the setup pose for a result that depends only on the time.
// Attachments come before sequences and deforms, because those two apply only to the attachment
// the slot ends up showing. The time is not wrapped here: looping is up to the caller.
void apply_animation(const AnimationData& animation, float time, SkeletonPose& pose, const SkeletonData& data) {
  for (const BoneTimeline& timeline : animation.bones) {
    apply_bone_timeline(timeline, time, pose.bones[timeline.bone], data.bones[timeline.bone]);
  }
  for (const IkTimeline& timeline : animation.ik) {
    int i = key_at(timeline.keys, time);
    if (i < 0) continue;
    // Only the mix is interpolated. The bend direction has two states and is taken from the key in
    // force, so bend_positive must have one entry for each key.
    pose.ik[timeline.constraint] = {value_at(timeline.keys, i, 0, time, false), timeline.bend_positive[i]};
  }
  for (const TransformTimeline& timeline : animation.transforms) {
    int i = key_at(timeline.keys, time);
    if (i < 0) continue;
    for (int m = 0; m < 6; ++m) pose.transform_mix[timeline.constraint][m] = value_at(timeline.keys, i, m, time, false);
  }
  for (const InheritTimeline& timeline : animation.inherits) {
    // Inherit modes cannot be blended, so each holds until the next key.
    if (int i = key_at(timeline.keys, time); i >= 0) pose.bones[timeline.bone].inherit = timeline.keys[i].inherit;
  }
  for (const SlotTimeline& timeline : animation.slots) apply_slot_timeline(timeline, time, pose.slots[timeline.slot]);
  for (const AttachmentTimeline& timeline : animation.attachments) {
    int i = key_at(timeline.keys, time);
    if (i < 0) continue;
    SkeletonPose::Slot& slot = pose.slots[timeline.slot];
    // A new attachment starts from its own setup frame and shape.
    if (slot.attachment != timeline.keys[i].name) {
      slot.sequence_index = -1;
      slot.deform.clear();
    }
    slot.attachment = timeline.keys[i].name;
  }
  // Frames follow the attachment the slot shows now.
  for (const SequenceTimeline& timeline : animation.sequences) {
    SkeletonPose::Slot& slot = pose.slots[timeline.slot];
    int i = key_at(timeline.keys, time);
    // A timeline made for another attachment is passed over, otherwise its frame number would be
    // applied to a picture it does not belong to.
    if (i < 0 || slot.attachment != timeline.attachment) continue;
    const SequenceKey& key = timeline.keys[i];
    slot.sequence_index = sequence_frame(key, timeline.count, time - key.time);
  }
  for (const DeformTimeline& timeline : animation.deforms) {
    SkeletonPose::Slot& slot = pose.slots[timeline.slot];
    int i = key_at(timeline.keys, time);
    if (i < 0 || slot.attachment != timeline.attachment) continue;
    slot.deform = deform_at(timeline.keys, i, time);
  }
  if (int i = key_at(animation.draw_order, time); i >= 0) {
    const std::vector<int>& order = animation.draw_order[i].order;
    // A key with an empty order returns to the setup order, in which slot i is drawn at place i.
    if (order.empty()) {
      std::iota(pose.draw_order.begin(), pose.draw_order.end(), 0);
    } else {
      pose.draw_order = order;
    }
  }
}

namespace {

// The parent's 2 x 2 part as a bone with the given inherit mode takes it.
Affine inherited_axes(const Affine& parent, Inherit inherit) {
  // In these transforms (a, b) is the x axis and (c, d) the y axis. A negative determinant means
  // the parent mirrors.
  const float det = parent.a * parent.d - parent.b * parent.c;
  const float length = std::hypot(parent.a, parent.b);
  const float turn = std::atan2(parent.b, parent.a);
  const float c = std::cos(turn), s = std::sin(turn);
  switch (inherit) {
    case Inherit::normal:
      return {parent.a, parent.b, parent.c, parent.d, 0, 0};
    case Inherit::only_translation:
      return {};
    case Inherit::no_rotation_or_reflection: {
      // The parent's scale and shear, turned back to the skeleton's axes,
      // without a mirror.
      if (length < 1e-6f) return {};
      // This is the parent turned back by its own x axis angle; dividing by the length is why a
      // vanishing x axis is handled first. A parent turned 90 degrees with scales 2 and 3 has axes
      // (0, 2) and (-3, 0): the length is 2, the determinant 6, and the result has axes (2, 0) and
      // (0, 3).
      return {length, 0, (c * parent.c + s * parent.d), std::fabs(det) / length, 0, 0};
    }
    case Inherit::no_scale:
      // The parent's direction; a mirrored parent still mirrors its child.
      return det < 0 ? Affine{c, s, s, -c, 0, 0} : Affine{c, s, -s, c, 0, 0};
    case Inherit::no_scale_or_reflection:
      return {c, s, -s, c, 0, 0};
  }
  return {};
}

}  // namespace

namespace {

// World transforms of every bone from the given local values.
void compute_world(const SkeletonData& data, const std::vector<SkeletonPose::Bone>& bones, std::vector<Affine>& world) {
  // Bones are taken in index order, so a parent must have a lower index than its children.
  // Otherwise the child would be built on a transform left from an earlier pass.
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const SkeletonPose::Bone& b = bones[i];
    // The x axis turns by rotation + shear x, the y axis by rotation + 90 +
    // shear y (counter-clockwise, y up); each is scaled.
    const float rx = (b.rotation + b.shear_x) * kDegrees, ry = (b.rotation + 90 + b.shear_y) * kDegrees;
    Affine local{std::cos(rx) * b.scale_x,
                 std::sin(rx) * b.scale_x,
                 std::cos(ry) * b.scale_y,
                 std::sin(ry) * b.scale_y,
                 b.x,
                 b.y};
    int parent = data.bones[i].parent;
    if (parent < 0) {
      world[i] = local;
      continue;
    }
    const Affine& p = world[parent];
    Affine axes = inherited_axes(p, b.inherit) * Affine{local.a, local.b, local.c, local.d, 0, 0};
    // The origin goes through the parent's full transform whatever the inherit mode, which affects
    // only the axes. Under a parent at x 10 with scale 2, a child at x 5 sits at 20 even when it
    // does not inherit scale.
    Vec2 origin = p.apply({b.x, b.y});
    axes.tx = origin.x;
    axes.ty = origin.y;
    world[i] = axes;
  }
}

// The target's world position in the frame a bone's rotation turns in (its
// parent's axes as the bone inherits them, from the bone's origin).
Vec2 in_turning_frame(const SkeletonData& data, const std::vector<Affine>& world,
                      const std::vector<SkeletonPose::Bone>& bones, int bone, Vec2 target) {
  Vec2 offset{target.x - world[bone].tx, target.y - world[bone].ty};
  int parent = data.bones[bone].parent;
  if (parent < 0) return offset;
  // The inherited axes carry no translation, so their inverse turns and scales the offset without
  // moving it.
  return inherited_axes(world[parent], bones[bone].inherit).inverse().apply(offset);
}

float degrees_of(Vec2 v) { return std::atan2(v.y, v.x) / kDegrees; }

// Goes the short way and only by the mix. From 170 towards -170 with mix 0.5 the turn is 20
// degrees, halved to 10, giving 180.
void turn_towards(SkeletonPose::Bone& bone, float rotation, float mix) {
  bone.rotation += shorter_turn(rotation - bone.rotation) * mix;
}

}  // namespace

// Reads the world transforms as they stand and changes only local rotations, so the caller must
// compute the world again before using the result. One or two bones are handled; with two, the
// second is taken as the child of the first.
void apply_ik(const SkeletonData& data, const IkConstraintData& ik, const SkeletonPose::Ik& state,
              const std::vector<Affine>& world, std::vector<SkeletonPose::Bone>& bones) {
  const Vec2 target{world[ik.target].tx, world[ik.target].ty};
  const int first = ik.bones[0];
  SkeletonPose::Bone& parent = bones[first];
  const Vec2 t = in_turning_frame(data, world, bones, first, target);
  const float length = ik.bones.size() == 2 ? data.bones[ik.bones[1]].length * bones[ik.bones[1]].scale_x : 0;
  const SkeletonPose::Bone* child = ik.bones.size() == 2 ? &bones[ik.bones[1]] : nullptr;
  // Distance from the parent's origin to the child's, in the parent's own units: the upper side of
  // the triangle solved below.
  const float reach = std::hypot(child ? child->x : 0, child ? child->y : 0);
  // Both sides of the triangle and the parent's scale are divisors further down. When one of them
  // is close to zero only the first bone is aimed and the child keeps its rotation.
  if (!child || reach < 1e-4f || std::fabs(length) < 1e-4f || std::fabs(parent.scale_x) < 1e-6f) {
    // One bone: its x axis points at the target.
    if (std::hypot(t.x, t.y) < 1e-6f) return;
    // The x axis points along rotation plus shear x, so the shear is taken off. A negative scale
    // makes the axis point backwards, which the half turn undoes.
    float rotation = degrees_of(t) - parent.shear_x + (parent.scale_x < 0 ? 180.0f : 0.0f);
    turn_towards(parent, rotation, state.mix);
    return;
  }
  // Two bones, the parent taken as scaled evenly: the child's tip circles its
  // origin (in the parent's frame); the bend picks which of the two elbow
  // positions reaching the target's distance is used.
  const float distance = std::hypot(t.x, t.y) / std::fabs(parent.scale_x);
  // The law of cosines for the angle between the line to the child and the child's own x axis.
  // Sides 3 and 4 with distance 5 give (25 - 9 - 16) / 24 = 0, a bend of 90 degrees.
  float cosine = (distance * distance - reach * reach - length * length) / (2 * reach * length);
  // A target too far away gives more than 1 and a straight limb; one too close gives less than -1
  // and a folded one. Unclamped, acos would return NaN and spoil both rotations.
  cosine = std::clamp(cosine, -1.0f, 1.0f);
  const float bend = state.bend_positive ? 1.0f : -1.0f;
  const float child_angle = degrees_of({child->x, child->y}) + bend * std::acos(cosine) / kDegrees;
  const Vec2 tip{child->x + length * std::cos(child_angle * kDegrees),
                 child->y + length * std::sin(child_angle * kDegrees)};
  // The tip's direction is fixed once the child's angle is known, so the parent turns by what is
  // left to bring it onto the target. With the child at (3, 0), length 4 and a bend of 90, the tip
  // is at (3, 4), about 53 degrees, and a target at angle 0 asks for about -53.
  float parent_rotation = degrees_of(t) - degrees_of(tip) + (parent.scale_x < 0 ? 180.0f : 0.0f);
  turn_towards(parent, parent_rotation, state.mix);
  turn_towards(bones[ik.bones[1]], child_angle - child->shear_x, state.mix);
}

namespace {

// The radian counterpart of shorter_turn, with a result from -pi up to but not including pi. With
// a zero second argument it just wraps an angle.
float radians_between(float to, float from) {
  float r = to - from;
  const float pi = std::numbers::pi_v<float>;
  return r - 2 * pi * std::floor((r + pi) / (2 * pi));
}

// The local values that give a bone this world transform under its parent.
void set_local_from_world(const SkeletonData& data, const std::vector<Affine>& world, int bone, const Affine& w,
                          SkeletonPose::Bone& local) {
  // The reverse of compute_world. It must undo the same inherited axes and the same origin rule,
  // or a constrained bone would move when the world is computed again.
  int parent = data.bones[bone].parent;
  Affine axes = parent < 0 ? Affine{} : inherited_axes(world[parent], local.inherit);
  Affine l = axes.inverse() * Affine{w.a, w.b, w.c, w.d, 0, 0};
  Vec2 origin = parent < 0 ? Vec2{w.tx, w.ty} : world[parent].inverse().apply({w.tx, w.ty});
  local.x = origin.x;
  local.y = origin.y;
  local.rotation = degrees_of({l.a, l.b});
  local.scale_x = std::hypot(l.a, l.b);
  // Rotation alone describes the x axis, so the shear is folded into it and scale x comes out
  // positive.
  local.shear_x = 0;
  const float y_angle = degrees_of({l.c, l.d});
  const bool mirrored = l.a * l.d - l.b * l.c < 0;
  local.scale_y = mirrored ? -std::hypot(l.c, l.d) : std::hypot(l.c, l.d);
  // A mirror is carried by a negative scale y, which points the y axis half a turn away from its
  // angle, hence 270 instead of 90. With rotation 0 and the y axis pointing down, -90 - 270 wraps
  // to a shear of 0.
  local.shear_y = shorter_turn(y_angle - local.rotation - (mirrored ? 270.0f : 90.0f));
}

// Moves one bone's world transform towards the target's.
Affine transformed(const TransformConstraintData& t, const std::vector<float>& mix, const Affine& target, Affine w) {
  // Under a mirrored target angles run the other way, so the rotation offset changes sign.
  const bool mirrored = target.a * target.d - target.b * target.c < 0;
  if (mix[0] != 0) {
    float offset = (mirrored ? -t.offset_rotation : t.offset_rotation) * kDegrees;
    float r = radians_between(std::atan2(target.b, target.a) + offset, std::atan2(w.b, w.a)) * mix[0];
    float c = std::cos(r), s = std::sin(r);
    // The turn is applied to the axes alone, about the bone's own origin, and the position is put
    // back afterwards. With the target at 90 degrees, the bone at 30, no offset and mix 0.5, the
    // bone turns by 30.
    Affine turned = Affine{c, s, -s, c, 0, 0} * Affine{w.a, w.b, w.c, w.d, 0, 0};
    turned.tx = w.tx;
    turned.ty = w.ty;
    w = turned;
  }
  if (mix[1] != 0 || mix[2] != 0) {
    // The position offset is in the target's own axes, so it turns and scales with the target. The
    // x and y mixes then act along the skeleton's axes.
    Vec2 p = target.apply({t.offset_x, t.offset_y});
    w.tx += (p.x - w.tx) * mix[1];
    w.ty += (p.y - w.ty) * mix[2];
  }
  auto rescale = [](float& x, float& y, float towards, float offset, float m) {
    float length = std::hypot(x, y);
    if (m == 0 || length <= 1e-5f) return;
    // Changes an axis's length and keeps its direction, which is why an axis of nearly no length
    // is left alone. From length 2 towards 3 with offset 0.5 and mix 0.5, the new length is 2.75.
    float factor = (length + (towards - length + offset) * m) / length;
    x *= factor;
    y *= factor;
  };
  rescale(w.a, w.b, std::hypot(target.a, target.b), t.offset_scale_x, mix[3]);
  rescale(w.c, w.d, std::hypot(target.c, target.d), t.offset_scale_y, mix[4]);
  if (mix[5] != 0) {
    // The angle between the axes moves towards the target's.
    float y_angle = std::atan2(w.d, w.c);
    // Measured on the already turned axes, so this step must follow the rotation. If the target's
    // axes are 100 degrees apart and the bone's 90, mix 0.5 turns the y axis by 5; its length is
    // kept.
    float wanted = radians_between(std::atan2(target.d, target.c), std::atan2(target.b, target.a)) -
                   radians_between(y_angle, std::atan2(w.b, w.a));
    float r = y_angle + radians_between(wanted + t.offset_shear_y * kDegrees, 0) * mix[5];
    float length = std::hypot(w.c, w.d);
    w.c = std::cos(r) * length;
    w.d = std::sin(r) * length;
  }
  return w;
}

}  // namespace

// Computes the world from the animated values, then applies the constraints in their listed order.
// Each works on the result of those before it, so changing the order can change the pose.
void update_world_transforms(const SkeletonData& data, SkeletonPose& pose) {
  pose.world.resize(data.bones.size());
  compute_world(data, pose.bones, pose.world);
  // Arrays that do not fit this skeleton mean the pose was not set up for it. The plain transforms
  // are kept and the constraints, which would index past the end, are left out.
  if (data.constraint_order.empty() || pose.ik.size() != data.ik.size() ||
      pose.transform_mix.size() != data.transforms.size())
    return;
  // Constraints work on copies: the pose keeps the animated values.
  std::vector<SkeletonPose::Bone> applied = pose.bones;
  for (const ConstraintRef& ref : data.constraint_order) {
    if (ref.ik) {
      // With no mix the bones would not move, so the full recomputation is spared.
      if (pose.ik[ref.index].mix <= 0) continue;
      apply_ik(data, data.ik[ref.index], pose.ik[ref.index], pose.world, applied);
    } else {
      const TransformConstraintData& t = data.transforms[ref.index];
      // Bones of one constraint are all measured against the same world state, which is refreshed
      // only after the last of them.
      for (int bone : t.bones) {
        Affine w = transformed(t, pose.transform_mix[ref.index], pose.world[t.target], pose.world[bone]);
        set_local_from_world(data, pose.world, bone, w, applied[bone]);
      }
    }
    // The whole skeleton is computed again because descendants of the changed bones move too, and
    // the next constraint may aim at one of them.
    compute_world(data, applied, pose.world);
  }
}

namespace {

// A point of the region's original picture (u, v in 0..1, v down) on the
// page: whitespace the packer stripped is taken off, a turned region read
// a quarter round.
Vec2 page_point(const AtlasRegion& region, float u, float v) {
  float x = u * static_cast<float>(region.original_width) - static_cast<float>(region.offset_x);
  // offset_y counts from the bottom of the original picture while v runs down from its top. For an
  // original height of 100, offset 10 and region height 60, 30 rows were stripped above.
  float top = static_cast<float>(region.original_height - region.offset_y - region.height);
  float y = v * static_cast<float>(region.original_height) - top;
  if (!region.rotated) return {static_cast<float>(region.x) + x, static_cast<float>(region.y) + y};
  // On a turned region the picture's x runs up the page from the bottom of the packed area, and
  // its y runs to the right. Width and height are those of the unturned picture.
  return {static_cast<float>(region.x) + y, static_cast<float>(region.y + region.width) - x};
}

}  // namespace

AttachmentMesh attachment_mesh(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const SkeletonPose& pose, int slot, int bone) {
  AttachmentMesh out;
  const MeshData& mesh = *attachment.mesh;
  // The result points at the mesh's own triangle list, so the mesh must outlive it.
  out.triangles = &mesh.triangles;
  const size_t count = mesh.uvs.size() / 2;
  // A page without a size divides by 1, leaving texture coordinates in pixels rather than
  // infinite.
  float pw = page_width > 0 ? page_width : 1, ph = page_height > 0 ? page_height : 1;
  for (size_t i = 0; i < count; ++i) {
    Vec2 p = page_point(region, mesh.uvs[2 * i], mesh.uvs[2 * i + 1]);
    out.uvs.push_back({p.x / pw, p.y / ph});
  }
  // Offsets of a deform key, when they fit this mesh.
  const std::vector<float>& deform = pose.slots[slot].deform;
  // Offsets missing from a short or empty list count as zero.
  auto offset = [&](size_t k) { return k < deform.size() ? deform[k] : 0.0f; };
  if (!mesh.weighted) {
    for (size_t i = 0; i < count; ++i) {
      Vec2 local{mesh.vertices[2 * i] + offset(2 * i), mesh.vertices[2 * i + 1] + offset(2 * i + 1)};
      // Only an unweighted mesh uses the given bone; a weighted one names its bones in its
      // vertices.
      out.positions.push_back(pose.world[bone].apply(local));
    }
    return out;
  }
  // Each vertex is the weighted sum of where its bones put it.
  const std::vector<float>& v = mesh.vertices;
  // Counts bone entries over all the vertices, since a weighted mesh has one pair of offsets for
  // each entry and not for each vertex.
  size_t entry = 0;
  for (size_t i = 0; i < v.size();) {
    // Each vertex is stored as a bone count followed by four numbers for each bone: its index, x,
    // y and weight. A vertex with two bones takes 9 numbers.
    int bones = static_cast<int>(v[i++]);
    Vec2 sum{0, 0};
    for (int b = 0; b < bones; ++b, i += 4, ++entry) {
      Vec2 local{v[i + 1] + offset(2 * entry), v[i + 2] + offset(2 * entry + 1)};
      Vec2 p = pose.world[static_cast<size_t>(v[i])].apply(local);
      // The weights are used as they stand, so those of a vertex should add up to 1 to keep it in
      // place.
      sum.x += p.x * v[i + 3];
      sum.y += p.y * v[i + 3];
    }
    out.positions.push_back(sum);
  }
  return out;
}

AttachmentQuad attachment_quad(const RegionAttachment& attachment, const AtlasRegion& region, float page_width,
                               float page_height, const Affine& bone_world) {
  // The attachment's width and height cover the region's original size;
  // whitespace stripped by the packer is put back as an offset.
  float original_w = region.original_width > 0 ? static_cast<float>(region.original_width) : attachment.width;
  float original_h = region.original_height > 0 ? static_cast<float>(region.original_height) : attachment.height;
  // Skeleton units for each pixel of the original picture. An attachment 50 wide showing an
  // original 100 wide has 0.5.
  float region_scale_x = original_w > 0 ? attachment.width / original_w * attachment.scale_x : 0;
  float region_scale_y = original_h > 0 ? attachment.height / original_h * attachment.scale_y : 0;
  // The untrimmed picture is centred on the attachment's origin and the packed part lies inside
  // it. With those sizes, scale 1, offset_x 20 and region width 60, left is -25 + 10 = -15 and
  // right is 15.
  float left = -attachment.width / 2 * attachment.scale_x + region.offset_x * region_scale_x;
  float bottom = -attachment.height / 2 * attachment.scale_y + region.offset_y * region_scale_y;
  float right = left + region.width * region_scale_x;
  float top = bottom + region.height * region_scale_y;

  float c = std::cos(attachment.rotation * kDegrees), s = std::sin(attachment.rotation * kDegrees);
  Affine to_bone{c, s, -s, c, attachment.x, attachment.y};
  // The corners already hold the attachment's scale, so it acts before the attachment's rotation
  // and position, and the bone's transform comes last.
  Affine to_skeleton = bone_world * to_bone;
  AttachmentQuad quad;
  // Counter-clockwise from the lower left; the texture coordinates below follow the same order.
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
    // A turned region of 40 x 20 covers 20 across and 40 down the page, which is why width and
    // height trade places.
    quad.uvs[0] = {u2, v2};
    quad.uvs[1] = {u2, v};
    quad.uvs[2] = {u, v};
    quad.uvs[3] = {u, v2};
  }
  return quad;
}

}  // namespace engine
