// A skeleton JSON and an atlas of any content (the input holds both, split at
// the first zero byte): each parses or is refused, and a skeleton that parses
// poses and plays every animation from start to end.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/skeleton_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const void* zero = std::memchr(data, 0, size);
  const size_t json_size = zero ? static_cast<const uint8_t*>(zero) - data : size;
  const std::string json(text, json_size);
  const std::string atlas_text = zero ? std::string(text + json_size + 1, size - json_size - 1) : std::string();

  std::string error;
  const auto atlas = engine::parse_atlas(atlas_text, &error);
  const auto skeleton = engine::parse_skeleton_json(json, 1.0f, &error);
  if (!skeleton) return 0;
  engine::SkeletonPose pose;
  engine::set_to_setup_pose(*skeleton, pose);
  for (const engine::AnimationData& animation : skeleton->animations) {
    for (float t : {0.0f, animation.duration * 0.37f, animation.duration}) {
      engine::set_to_setup_pose(*skeleton, pose);
      engine::apply_animation(animation, t, pose, *skeleton);
      engine::update_world_transforms(*skeleton, pose);
    }
  }
  engine::update_world_transforms(*skeleton, pose);
  if (!atlas) return 0;
  for (size_t s = 0; s < skeleton->slots.size() && s < pose.slots.size(); ++s) {
    const engine::RegionAttachment* attachment =
        skeleton->find_attachment(nullptr, static_cast<int>(s), pose.slots[s].attachment);
    if (!attachment) continue;
    const engine::AtlasRegion* region = atlas->find_region(attachment->region);
    const int bone = skeleton->slots[s].bone;
    if (!region || bone < 0 || static_cast<size_t>(bone) >= pose.world.size()) continue;
    if (attachment->mesh)
      engine::attachment_mesh(*attachment, *region, 256, 256, pose, static_cast<int>(s), bone);
    else
      engine::attachment_quad(*attachment, *region, 256, 256, pose.world[bone]);
  }
  return 0;
}
