#include "engine/skeleton_data.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

float number(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string text(const json& object, const char* key, const std::string& fallback = {}) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// "rrggbbaa" (or "rrggbb", opaque); white when absent or malformed.
ColorF parse_color(const json& object, const char* key) {
  std::string hex = text(object, key);
  if (hex.size() != 8 && hex.size() != 6) return {};
  auto channel = [&](size_t i) {
    char digits[3] = {hex[i], hex[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(digits, &end, 16);
    return end == digits + 2 ? static_cast<float>(v) / 255.0f : 1.0f;
  };
  return {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
}

Curve parse_curve(const json& key) {
  Curve curve;
  auto it = key.find("curve");
  if (it == key.end()) return curve;
  if (it->is_string()) {
    if (*it == "stepped") curve.type = Curve::Type::stepped;
  } else if (it->is_number()) {
    curve.type = Curve::Type::bezier;
    curve.cx1 = it->get<float>();
    curve.cy1 = number(key, "c2", 0);
    curve.cx2 = number(key, "c3", 1);
    curve.cy2 = number(key, "c4", 1);
  } else if (it->is_array() && it->size() == 4 &&
             std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
    curve.type = Curve::Type::bezier;
    curve.cx1 = (*it)[0].get<float>();
    curve.cy1 = (*it)[1].get<float>();
    curve.cx2 = (*it)[2].get<float>();
    curve.cy2 = (*it)[3].get<float>();
  }
  return curve;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool parse_bones(const json& root, float scale, SkeletonData& data, std::string* error) {
  auto it = root.find("bones");
  if (it == root.end() || !it->is_array() || it->empty()) return fail(error, "no bones");
  for (const json& bone_json : *it) {
    if (!bone_json.is_object()) return fail(error, "a bone is not an object");
    BoneData bone;
    bone.name = text(bone_json, "name");
    if (bone.name.empty()) return fail(error, "a bone has no name");
    std::string parent = text(bone_json, "parent");
    if (!parent.empty()) {
      // Parents are listed first, so world transforms can be built in order.
      bone.parent = data.find_bone(parent);
      if (bone.parent < 0) return fail(error, "bone " + bone.name + " names an unknown parent " + parent);
    }
    bone.x = number(bone_json, "x", 0) * scale;
    bone.y = number(bone_json, "y", 0) * scale;
    bone.rotation = number(bone_json, "rotation", 0);
    bone.scale_x = number(bone_json, "scaleX", 1);
    bone.scale_y = number(bone_json, "scaleY", 1);
    data.bones.push_back(std::move(bone));
  }
  return true;
}

bool parse_slots(const json& root, SkeletonData& data, std::string* error) {
  auto it = root.find("slots");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail(error, "slots is not an array");
  for (const json& slot_json : *it) {
    if (!slot_json.is_object()) return fail(error, "a slot is not an object");
    SlotData slot;
    slot.name = text(slot_json, "name");
    slot.bone = data.find_bone(text(slot_json, "bone"));
    if (slot.name.empty() || slot.bone < 0) return fail(error, "slot " + slot.name + " has no known bone");
    slot.attachment = text(slot_json, "attachment");
    slot.color = parse_color(slot_json, "color");
    data.slots.push_back(std::move(slot));
  }
  return true;
}

// {slot: {attachment name: {...}}} of one skin.
bool parse_skin_attachments(const json& attachments, float scale, SkeletonData& data, std::string* error) {
  if (!attachments.is_object()) return fail(error, "skin attachments are not an object");
  for (const auto& [slot_name, slot_attachments] : attachments.items()) {
    int slot = data.find_slot(slot_name);
    if (slot < 0 || !slot_attachments.is_object()) continue;
    for (const auto& [key, attachment_json] : slot_attachments.items()) {
      if (!attachment_json.is_object()) continue;
      std::string type = text(attachment_json, "type", "region");
      if (type != "region") continue;
      RegionAttachment attachment;
      attachment.name = key;
      attachment.region = text(attachment_json, "path", text(attachment_json, "name", key));
      attachment.x = number(attachment_json, "x", 0) * scale;
      attachment.y = number(attachment_json, "y", 0) * scale;
      attachment.rotation = number(attachment_json, "rotation", 0);
      attachment.scale_x = number(attachment_json, "scaleX", 1);
      attachment.scale_y = number(attachment_json, "scaleY", 1);
      attachment.width = number(attachment_json, "width", 0) * scale;
      attachment.height = number(attachment_json, "height", 0) * scale;
      attachment.color = parse_color(attachment_json, "color");
      data.slots[slot].attachments[key] = std::move(attachment);
    }
  }
  return true;
}

bool parse_skins(const json& root, float scale, SkeletonData& data, std::string* error) {
  auto it = root.find("skins");
  if (it == root.end()) return true;
  if (it->is_object()) {
    if (it->empty()) return true;
    auto skin = it->find("default");
    return parse_skin_attachments(skin != it->end() ? *skin : it->begin().value(), scale, data, error);
  }
  if (it->is_array()) {
    const json* chosen = nullptr;
    for (const json& skin : *it) {
      if (!skin.is_object()) continue;
      if (!chosen || text(skin, "name") == "default") chosen = &skin;
      if (text(skin, "name") == "default") break;
    }
    if (!chosen) return true;
    auto attachments = chosen->find("attachments");
    return attachments == chosen->end() ? true : parse_skin_attachments(*attachments, scale, data, error);
  }
  return fail(error, "skins is neither an object nor an array");
}

template <class Key, class Fill>
bool parse_keys(const json& keys_json, std::vector<Key>& keys, float& duration, Fill fill) {
  if (!keys_json.is_array()) return false;
  for (const json& key_json : keys_json) {
    if (!key_json.is_object()) return false;
    Key key;
    key.time = number(key_json, "time", 0);
    fill(key_json, key);
    duration = std::max(duration, key.time);
    keys.push_back(std::move(key));
  }
  // Keys are searched by time; an export lists them in order already.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return true;
}

bool parse_animation(const std::string& name, const json& animation_json, float scale, SkeletonData& data,
                     std::string* error) {
  if (!animation_json.is_object()) return fail(error, "animation " + name + " is not an object");
  AnimationData animation;
  animation.name = name;
  float& duration = animation.duration;
  auto bones = animation_json.find("bones");
  if (bones != animation_json.end() && bones->is_object()) {
    for (const auto& [bone_name, timelines] : bones->items()) {
      BoneTimeline timeline;
      timeline.bone = data.find_bone(bone_name);
      if (timeline.bone < 0 || !timelines.is_object()) continue;
      bool ok = true;
      if (auto t = timelines.find("rotate"); t != timelines.end()) {
        ok &= parse_keys(*t, timeline.rotate, duration, [](const json& j, FloatKey& k) {
          k.value = number(j, "angle", number(j, "value", 0));
          k.curve = parse_curve(j);
        });
      }
      if (auto t = timelines.find("translate"); t != timelines.end()) {
        ok &= parse_keys(*t, timeline.translate, duration, [scale](const json& j, PairKey& k) {
          k.x = number(j, "x", 0) * scale;
          k.y = number(j, "y", 0) * scale;
          k.curve = parse_curve(j);
        });
      }
      if (auto t = timelines.find("scale"); t != timelines.end()) {
        ok &= parse_keys(*t, timeline.scale, duration, [](const json& j, PairKey& k) {
          k.x = number(j, "x", 1);
          k.y = number(j, "y", 1);
          k.curve = parse_curve(j);
        });
      }
      if (!ok) return fail(error, "animation " + name + " has malformed keys for bone " + bone_name);
      animation.bones.push_back(std::move(timeline));
    }
  }
  auto slots = animation_json.find("slots");
  if (slots != animation_json.end() && slots->is_object()) {
    for (const auto& [slot_name, timelines] : slots->items()) {
      SlotTimeline timeline;
      timeline.slot = data.find_slot(slot_name);
      if (timeline.slot < 0 || !timelines.is_object()) continue;
      bool ok = true;
      if (auto t = timelines.find("attachment"); t != timelines.end()) {
        ok &= parse_keys(*t, timeline.attachment, duration,
                         [](const json& j, AttachmentKey& k) { k.name = text(j, "name"); });
      }
      auto color = timelines.find("color");
      if (color == timelines.end()) color = timelines.find("rgba");
      if (color != timelines.end()) {
        ok &= parse_keys(*color, timeline.color, duration, [](const json& j, ColorKey& k) {
          k.color = parse_color(j, "color");
          k.curve = parse_curve(j);
        });
      }
      if (!ok) return fail(error, "animation " + name + " has malformed keys for slot " + slot_name);
      animation.slots.push_back(std::move(timeline));
    }
  }
  data.animations.push_back(std::move(animation));
  return true;
}

}  // namespace

int SkeletonData::find_bone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::find_slot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationData* SkeletonData::find_animation(const std::string& name) const {
  for (const AnimationData& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

std::shared_ptr<SkeletonData> parse_skeleton_json(const std::string& source, float scale, std::string* error) {
  json root = json::parse(source, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail(error, "not a JSON object");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  if (auto skeleton = root.find("skeleton"); skeleton != root.end() && skeleton->is_object()) {
    data->width = number(*skeleton, "width", 0) * scale;
    data->height = number(*skeleton, "height", 0) * scale;
  }
  if (!parse_bones(root, scale, *data, error) || !parse_slots(root, *data, error) ||
      !parse_skins(root, scale, *data, error)) {
    return nullptr;
  }
  if (auto animations = root.find("animations"); animations != root.end()) {
    if (!animations->is_object()) {
      fail(error, "animations is not an object");
      return nullptr;
    }
    for (const auto& [name, animation] : animations->items()) {
      if (!parse_animation(name, animation, scale, *data, error)) return nullptr;
    }
  }
  return data;
}

}  // namespace engine
