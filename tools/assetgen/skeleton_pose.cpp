/*
 * Draws a still of a recipe at one moment of an animation. For each slot in order,
 * draw_skeleton_pose settles the attachment and alpha, renders the region's image and paints it
 * through the transforms of the slot's bone chain. apply_bone walks that chain and pose_bone
 * combines each bone's setup values with its keys. The key lookups rely on tracks sorted by
 * ascending time.
 */
#include "tools/assetgen/skeleton_pose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tools/assetgen/canvas.h"

namespace assetgen {
namespace {

// Index of the last key at or before `time`, or -1.
template <typename Key>
int key_before(const std::vector<Key>& keys, double time) {
  // The scan runs to the end, so of several keys at the same time the last one wins. With keys at
  // 0, 0.2 and 0.45, time 0.3 gives index 1.
  int found = -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time <= time) found = static_cast<int>(i);
  }
  return found;
}

// Fraction between key i and i+1; 0 when stepped or past the last key.
template <typename Key>
double blend(const std::vector<Key>& keys, int i, double time) {
  if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[i].stepped) return 0;
  const double span = keys[i + 1].time - keys[i].time;
  // Between keys at 0.2 and 0.45, time 0.3 gives 0.1 / 0.25 = 0.4. Two keys at the same time give
  // 0 and so avoid a division by zero.
  return span > 0 ? (time - keys[i].time) / span : 0;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Reads the last two hex digits of rrggbbaa: "ffffff80" gives 128 / 255, about 0.5. A string of
// another length counts as opaque.
double color_alpha(const std::string& rgba) {
  return rgba.size() == 8 ? std::strtol(rgba.substr(6, 2).c_str(), nullptr, 16) / 255.0 : 1.0;
}

struct Local {
  double x, y, rotation, scale_x, scale_y;
};

// Keys are relative to the setup pose: translation and rotation are added, scale is multiplied.
// Without a timeline, or before a track's first key, the setup values stand.
Local pose_bone(const SkeletonBone& bone, const BoneTimeline* t, double time) {
  Local l{bone.x, bone.y, bone.rotation, bone.scale_x, bone.scale_y};
  if (!t) return l;
  if (int i = key_before(t->translate, time); i >= 0) {
    const double f = blend(t->translate, i, time);
    const auto& a = t->translate[i];
    // On the last key the clamp makes b the same key as a, which keeps the index in range; blend
    // returns 0 there anyway.
    const auto& b = t->translate[std::min<size_t>(i + 1, t->translate.size() - 1)];
    l.x += lerp(a.x, b.x, f);
    l.y += lerp(a.y, b.y, f);
  }
  if (int i = key_before(t->rotate, time); i >= 0) {
    const double f = blend(t->rotate, i, time);
    l.rotation += lerp(t->rotate[i].angle, t->rotate[std::min<size_t>(i + 1, t->rotate.size() - 1)].angle, f);
  }
  if (int i = key_before(t->scale, time); i >= 0) {
    const double f = blend(t->scale, i, time);
    const auto& a = t->scale[i];
    const auto& b = t->scale[std::min<size_t>(i + 1, t->scale.size() - 1)];
    l.scale_x *= lerp(a.x, b.x, f);
    l.scale_y *= lerp(a.y, b.y, f);
  }
  return l;
}

// Applies the bone chain from the root down, in screen space (y down).
void apply_bone(cairo_t* cr, const SkeletonRecipe& s, const SkeletonAnimation* anim, const std::string& name,
                double time) {
  // A name that matches no bone leaves the context as it was.
  for (const SkeletonBone& bone : s.bones) {
    if (bone.name != name) continue;
    // The parent's transform must be on the context first, so that this bone's offset is read in
    // the parent's space. The chain has to end at a bone with an empty parent, or the recursion
    // would not stop.
    if (!bone.parent.empty()) apply_bone(cr, s, anim, bone.parent, time);
    const BoneTimeline* timeline = nullptr;
    if (anim) {
      for (const BoneTimeline& t : anim->bones) {
        if (t.bone == name) timeline = &t;
      }
    }
    const Local l = pose_bone(bone, timeline, time);
    // y and the angle are negated because cairo's y points down and its positive angles turn
    // clockwise on screen. Scaling comes last so that a bone's scale affects its contents and
    // children but not its own offset.
    cairo_translate(cr, l.x, -l.y);
    cairo_rotate(cr, -l.rotation * M_PI / 180.0);
    cairo_scale(cr, l.scale_x, l.scale_y);
    return;
  }
}

}  // namespace

void draw_skeleton_pose(cairo_t* cr, const SkeletonRecipe& s, const std::string& animation, double time, double cx,
                        double cy) {
  // A name that matches no animation leaves this null, and the setup pose is drawn.
  const SkeletonAnimation* anim = nullptr;
  for (const SkeletonAnimation& a : s.animations) {
    if (a.name == animation) anim = &a;
  }
  std::map<std::string, const SkeletonRegion*> regions;
  for (const SkeletonRegion& r : s.regions) regions[r.name] = &r;

  for (const SkeletonSlot& slot : s.slots) {
    std::string attachment = slot.attachment;
    double alpha = color_alpha(slot.color);
    const SlotTimeline* timeline = nullptr;
    if (anim) {
      for (const SlotTimeline& t : anim->slots) {
        if (t.slot == slot.name) timeline = &t;
      }
    }
    if (timeline) {
      if (int i = key_before(timeline->attachment, time); i >= 0) {
        // A hiding key becomes an empty string, which the check below skips; it does not fall back
        // to the setup attachment.
        attachment = timeline->attachment[i].name.value_or("");
      }
      if (int i = key_before(timeline->color, time); i >= 0) {
        const double f = blend(timeline->color, i, time);
        const auto& next = timeline->color[std::min<size_t>(i + 1, timeline->color.size() - 1)];
        // Only the alpha of the colour is used. Fading from "ffffffff" at 0.2 to "ffffff00" at
        // 0.45, time 0.3 gives 0.6.
        alpha = lerp(color_alpha(timeline->color[i].color), color_alpha(next.color), f);
      }
    }
    const SkeletonAttachment* placed = nullptr;
    for (const SkeletonAttachment& a : s.attachments) {
      if (a.slot == slot.name && a.name == attachment) placed = &a;
    }
    // Testing with count first matters, as operator[] on the map would insert a null pointer for
    // an unknown region.
    if (attachment.empty() || !placed || !regions.count(attachment)) continue;
    const SkeletonRegion& region = *regions[attachment];
    SurfacePtr image = render(region.draw, region.width, region.height);
    cairo_save(cr);
    // Moving to (cx, cy) before the bone chain makes all bone positions relative to the skeleton's
    // origin.
    cairo_translate(cr, cx, cy);
    apply_bone(cr, s, anim, slot.bone, time);
    cairo_translate(cr, placed->x, -placed->y);
    cairo_rotate(cr, -placed->rotation * M_PI / 180.0);
    // Stretches the image from its region size to the attachment size; equal sizes give a factor
    // of 1.
    cairo_scale(cr, static_cast<double>(placed->width) / region.width,
                static_cast<double>(placed->height) / region.height);
    // Shifting by half the region centres the image on the attachment point, so rotation and scale
    // act about its middle.
    cairo_set_source_surface(cr, image.get(), -region.width / 2.0, -region.height / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
}

}  // namespace assetgen
