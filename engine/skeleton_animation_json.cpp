// The animations of a skeleton JSON: keys and their curves in the meaning of
// the file's version, draw orders and sequence keys.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/skeleton_json.h"

namespace engine::skeleton_json {

namespace {

// Turns the animations object of a skeleton JSON into AnimationData entries appended to
// reader.data. parse_animations goes through an animation section by section; a section's reader
// resolves bone, slot or constraint names to indices. Timelines with curves mostly go through
// read_keys, which sorts by time, fills values and then calls read_curve, where the file's version
// decides what the curve numbers mean. Bones, slots, skins and constraints must already be in
// reader.data in their final order, because timelines store indices into them. Timelines for
// unknown names are skipped, while malformed keys end the parse with a message and false.
float shorter_turn(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

// The latest "time" anywhere in a part of an animation: every kind of key,
// read or not, counts towards the animation's length.
float latest_time(const json& node) {
  // Walks the whole subtree and keeps the largest number found. Plain values give 0, so the result
  // is never below 0. With bone keys at 0 and 1.2 and a path constraint key at 2, the length is 2
  // although paths are not applied.
  float latest = 0;
  if (node.is_object()) {
    if (auto t = node.find("time"); t != node.end() && t->is_number()) latest = t->get<float>();
    for (const auto& child : node) latest = std::max(latest, latest_time(child));
  } else if (node.is_array()) {
    for (const auto& child : node) latest = std::max(latest, latest_time(child));
  }
  return latest;
}

// The curve from key `i` to the next, for each of `channels` values.
void read_curve(const json& key_json, std::vector<Key>& keys, size_t i, int channels, const float* value_scale,
                bool shortest_rotation, const Reader& reader) {
  // Needs `keys` sorted and filled, because the older form measures its handles against the next
  // key's time and values. Curve data that cannot be read is no error: the channels not yet set
  // keep the curve they started with.
  Key& key = keys[i];
  auto it = key_json.find("curve");
  // The last key has nothing to lead to, so a curve on it is ignored, and keys[i + 1] below stays
  // in range.
  if (it == key_json.end() || i + 1 >= keys.size()) return;
  if (it->is_string()) {
    if (*it == "stepped") {
      for (int c = 0; c < channels; ++c) key.curves[c].type = Curve::Type::stepped;
    }
    return;
  }
  const Key& next = keys[i + 1];
  if (!reader.before_4()) {
    // Absolute times and values, four numbers per value.
    if (!it->is_array() || it->size() < static_cast<size_t>(4 * channels)) return;
    for (int c = 0; c < channels; ++c) {
      // Channel c owns the numbers 4c to 4c + 3: time, value, time, value. For a two-value
      // timeline the curve of y thus starts at index 4. Times are taken as they are and values get
      // the load scale, so at scale 0.5 a handle at value 10 moves to 5.
      const json* n = &(*it)[static_cast<size_t>(4 * c)];
      if (!n[0].is_number() || !n[1].is_number() || !n[2].is_number() || !n[3].is_number()) return;
      key.curves[c] = {Curve::Type::bezier, n[0].get<float>(), n[1].get<float>() * value_scale[c], n[2].get<float>(),
                       n[3].get<float>() * value_scale[c]};
    }
    return;
  }
  // Up to 3.x: fractions of the span, shared by every value.
  float f[4];
  if (it->is_number()) {
    // A lone number is the first handle's time fraction, and c2, c3 and c4 hold the rest. Left
    // out, they are 0, 1 and 1, which puts the first handle at this key's value and the second at
    // the next key.
    f[0] = it->get<float>();
    f[1] = number(key_json, "c2", 0);
    f[2] = number(key_json, "c3", 1);
    f[3] = number(key_json, "c4", 1);
  } else if (it->is_array() && it->size() == 4 &&
             std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
    for (int k = 0; k < 4; ++k) f[k] = (*it)[k].get<float>();
  } else {
    return;
  }
  const float span = next.time - key.time;
  for (int c = 0; c < channels; ++c) {
    const float from = key.values[c];
    // From 170 to -170 degrees the plain difference is -340, but shorter_turn gives -340 + 360 =
    // 20, so the handles follow the 20 degree turn instead of the long way round. The key values
    // were scaled when they were filled, so value_scale must not be applied again here.
    const float change = shortest_rotation ? shorter_turn(next.values[c] - from) : next.values[c] - from;
    // Keys at times 1 and 3 with values 10 and 20 and the fractions 0.25, 0, 0.75, 1 give the
    // handles (1.5, 10) and (2.5, 20).
    key.curves[c] = {Curve::Type::bezier, key.time + f[0] * span, from + f[1] * change, key.time + f[2] * span,
                     from + f[3] * change};
  }
}

using FillValues = std::function<void(const json& key, float* values)>;

// Keys of one timeline of `channels` values; false for keys that are not objects.
bool read_keys(const json& keys_json, int channels, const float* value_scale, bool shortest_rotation,
               const Reader& reader, const FillValues& fill, std::vector<Key>& keys) {
  // Two passes are needed: a curve may depend on the values of the following key, so every key is
  // filled before the first curve is read. `keys` has to come in empty, as sources[i] and keys[i]
  // must be the same key. An empty array is valid and gives a timeline without keys.
  if (!keys_json.is_array()) return false;
  std::vector<const json*> sources;
  for (const json& key_json : keys_json) {
    if (!key_json.is_object()) return false;
    sources.push_back(&key_json);
  }
  // Keys are searched by time; an export lists them in order already.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const json* a, const json* b) { return number(*a, "time", 0) < number(*b, "time", 0); });
  // The sort moved pointers and left the JSON untouched. Being stable, it kept keys of equal time
  // in file order; a key without a time counts as 0.
  for (const json* source : sources) {
    Key key;
    key.time = number(*source, "time", 0);
    // The callback does its own scaling of lengths; value_scale serves the curve handles alone.
    fill(*source, key.values);
    keys.push_back(key);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    read_curve(*sources[i], keys, i, channels, value_scale, shortest_rotation, reader);
  }
  return true;
}

// Describes how a bone timeline of a given name is read. `fallback` stands in for a value that a
// key leaves out: 1 for scales, so that a missing value does not shrink the bone to nothing, and 0
// for the rest.
struct BoneTimelineKind {
  const char* name;
  BoneProperty property;
  int channels;
  float fallback;
  bool length;  // values are lengths, multiplied by the load scale
};

constexpr BoneTimelineKind kBoneTimelines[] = {
    {"rotate", BoneProperty::rotate, 1, 0, false},         {"translate", BoneProperty::translate, 2, 0, true},
    {"translatex", BoneProperty::translate_x, 1, 0, true}, {"translatey", BoneProperty::translate_y, 1, 0, true},
    {"scale", BoneProperty::scale, 2, 1, false},           {"scalex", BoneProperty::scale_x, 1, 1, false},
    {"scaley", BoneProperty::scale_y, 1, 1, false},        {"shear", BoneProperty::shear, 2, 0, false},
    {"shearx", BoneProperty::shear_x, 1, 0, false},        {"sheary", BoneProperty::shear_y, 1, 0, false},
};

// {constraint: [{"time", "mix", "softness", "bendPositive", "curve"}]}.
bool read_ik_timelines(const json& constraints, Reader& reader, AnimationData& animation, std::string* error) {
  if (!constraints.is_object()) return true;
  const float unit[2] = {1, 1};
  for (const auto& [name, keys] : constraints.items()) {
    // The index is a place in reader.data.ik after parse_ik has sorted it by order. Reordering
    // that list once animations are read would attach timelines to the wrong constraints.
    int constraint = -1;
    for (size_t i = 0; i < reader.data.ik.size(); ++i) {
      // There is no break, so among constraints of one name the last gets the keys.
      if (reader.data.ik[i].name == name) constraint = static_cast<int>(i);
    }
    // parse_ik leaves out constraints it cannot use, and their keys end here without an error.
    if (constraint < 0) continue;
    IkTimeline timeline{constraint, {}, {}};
    FillValues fill = [](const json& j, float* v) {
      v[0] = number(j, "mix", 1);
      v[1] = number(j, "softness", 0);
    };
    if (!read_keys(keys, 2, unit, false, reader, fill, timeline.keys))
      return fail(error, "animation " + animation.name + " has malformed keys for IK constraint " + name);
    std::vector<const json*> sources;
    for (const json& k : keys) sources.push_back(&k);
    // Repeats the stable sort of read_keys so that bend_positive[n] belongs to keys[n], even where
    // keys share a time. If one comparison changes, the other has to change with it, or flags end
    // up beside the wrong keys.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const json* a, const json* b) { return number(*a, "time", 0) < number(*b, "time", 0); });
    for (const json* k : sources) {
      // The bend is a flag without a curve, so it is kept beside the keys instead of in their
      // values. A missing flag counts as positive; an explicit false turns it.
      timeline.bend_positive.push_back(!k->contains("bendPositive") || (*k)["bendPositive"] != false);
      if (number(*k, "softness", 0) != 0 || k->value("stretch", false) || k->value("compress", false))
        reader.not_drawn("IK softness, stretch and compress are not applied");
    }
    animation.ik.push_back(std::move(timeline));
  }
  return true;
}

// {constraint: [{"time", the mixes, "curve"}]}.
bool read_transform_timelines(const json& constraints, Reader& reader, AnimationData& animation, std::string* error) {
  if (!constraints.is_object()) return true;
  const float unit[6] = {1, 1, 1, 1, 1, 1};
  for (const auto& [name, keys] : constraints.items()) {
    int constraint = -1;
    for (size_t i = 0; i < reader.data.transforms.size(); ++i) {
      if (reader.data.transforms[i].name == name) constraint = static_cast<int>(i);
    }
    // Local, relative and unresolved constraints were left out by parse_transforms, so their keys
    // are skipped here.
    if (constraint < 0) continue;
    TransformTimeline timeline{constraint, {}};
    // The same function reads the setup mixes, which keeps the channel order equal in both places:
    // rotate, x, y, scale x, scale y, shear y. Curve channels 0 to 5 follow that order too.
    FillValues fill = [&reader](const json& j, float* v) { read_transform_mixes(j, reader, v); };
    // 4.x curves carry four numbers for each of the six mixes; 3.x ones a
    // shared fraction.
    if (!read_keys(keys, 6, unit, false, reader, fill, timeline.keys))
      return fail(error, "animation " + animation.name + " has malformed keys for transform constraint " + name);
    animation.transforms.push_back(std::move(timeline));
  }
  return true;
}

// Inherit keys switch from one mode to another and have no curve, so they do not go through
// read_keys. A missing mode means normal, but an unknown mode name makes the keys malformed;
// parse_inherit is milder and reads an unknown mode of a bone's setup as normal.
bool read_inherit_keys(const json& keys_json, int bone, AnimationData& animation) {
  if (!keys_json.is_array()) return false;
  InheritTimeline timeline{bone, {}};
  for (const json& k : keys_json) {
    if (!k.is_object()) return false;
    InheritKey key{number(k, "time", 0), Inherit::normal};
    if (!inherit_named(text(k, "inherit", "normal"), key.inherit)) return false;
    timeline.keys.push_back(key);
  }
  std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                   [](const InheritKey& a, const InheritKey& b) { return a.time < b.time; });
  animation.inherits.push_back(std::move(timeline));
  return true;
}

// Finds the table row for a timeline name and builds from it a callback that knows the field
// names, the fallback and the scale. An unknown bone is passed over in silence, an unknown
// timeline of a known bone leaves a note.
bool read_bone_timelines(const json& bones, Reader& reader, AnimationData& animation, std::string* error) {
  for (const auto& [bone_name, timelines] : bones.items()) {
    int bone = reader.data.find_bone(bone_name);
    if (bone < 0 || !timelines.is_object()) continue;
    for (const auto& [timeline_name, keys] : timelines.items()) {
      const BoneTimelineKind* kind = nullptr;
      // The version test matters for one-channel rows: in a 3.x file "translatex" finds no row and
      // ends in the note below, while "rotate" is let through although it has one channel.
      for (const BoneTimelineKind& k : kBoneTimelines) {
        // The one-value forms exist from 4.0 on.
        if (timeline_name == k.name && (k.channels == 2 || k.property == BoneProperty::rotate || !reader.before_4()))
          kind = &k;
      }
      if (!kind && timeline_name == "inherit" && !reader.before_4()) {
        if (!read_inherit_keys(keys, bone, animation))
          return fail(error, "animation " + animation.name + " has malformed keys for bone " + bone_name);
        continue;
      }
      if (!kind) {
        reader.not_drawn("bone timelines \"" + timeline_name + "\" are not applied");
        continue;
      }
      BoneTimeline timeline;
      timeline.bone = bone;
      timeline.property = kind->property;
      // The flag is stored with the timeline and also steers read_curve, so handles and keys agree
      // on the direction of a turn. From 4.0 on rotation values are taken as written.
      timeline.shortest_rotation = kind->property == BoneProperty::rotate && reader.before_4();
      // One factor serves both the key values, in the callback, and the absolute curve handles,
      // through value_scale. They have to match: at scale 0.5 a key at x = 20 becomes 10, and a
      // handle at 20 must become 10 as well.
      const float scale = kind->length ? reader.scale : 1.0f;
      const float value_scale[2] = {scale, scale};
      FillValues fill;
      if (kind->channels == 2) {
        fill = [kind, scale](const json& j, float* v) {
          v[0] = number(j, "x", kind->fallback) * scale;
          v[1] = number(j, "y", kind->fallback) * scale;
        };
      } else {
        // "angle" up to 3.x, "value" from 4.0; either is accepted.
        const char* first = reader.before_4() && kind->property == BoneProperty::rotate ? "angle" : "value";
        const char* second = first[0] == 'a' ? "value" : "angle";
        fill = [kind, scale, first, second](const json& j, float* v) {
          // Reads from the inside out: the kind's fallback is used if `second` is missing, and
          // `second` if `first` is.
          v[0] = number(j, first, number(j, second, kind->fallback)) * scale;
        };
      }
      if (!read_keys(keys, kind->channels, value_scale, timeline.shortest_rotation, reader, fill, timeline.keys))
        return fail(error, "animation " + animation.name + " has malformed keys for bone " + bone_name);
      animation.bones.push_back(std::move(timeline));
    }
  }
  return true;
}

// Attachment changes are switches without curves. A null or missing name is not an error: the key
// is kept with the default that text() returns, while a key that is not an object fails the
// timeline.
bool read_attachment_keys(const json& keys_json, AttachmentTimeline& timeline) {
  if (!keys_json.is_array()) return false;
  for (const json& key_json : keys_json) {
    if (!key_json.is_object()) return false;
    timeline.keys.push_back({number(key_json, "time", 0), text(key_json, "name")});
  }
  std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                   [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
  return true;
}

// Attachment timelines go to a list of their own. The known colour timelines become a SlotTimeline
// whose property tells which channels its keys drive, so one callback can serve them all.
bool read_slot_timelines(const json& slots, Reader& reader, AnimationData& animation, std::string* error) {
  const float unit[4] = {1, 1, 1, 1};
  for (const auto& [slot_name, timelines] : slots.items()) {
    int slot = reader.data.find_slot(slot_name);
    if (slot < 0 || !timelines.is_object()) continue;
    for (const auto& [timeline_name, keys] : timelines.items()) {
      bool ok = true;
      if (timeline_name == "attachment") {
        AttachmentTimeline timeline{slot, {}};
        ok = read_attachment_keys(keys, timeline);
        animation.attachments.push_back(std::move(timeline));
      } else {
        const bool old = reader.before_4();
        SlotTimeline timeline{slot, SlotProperty::rgba, {}};
        const char* colour_key = "color";
        int channels = 4;
        // A two-colour timeline is read as a plain one: its "light" colour takes the place of
        // "color", and the dark colour is left at a note. So "rgba2" gives four channels and
        // "rgb2" three.
        if ((old && timeline_name == "twoColor") || timeline_name == "rgba2" || timeline_name == "rgb2") {
          reader.not_drawn("dark tint colours (two-colour tint) are not drawn");
          colour_key = "light";
        }
        // "color" and "twoColor" count only before 4.0; in a newer file they reach the note below.
        if ((old && timeline_name == "color") || timeline_name == "rgba" || (old && timeline_name == "twoColor") ||
            timeline_name == "rgba2") {
          timeline.property = SlotProperty::rgba;
        } else if (timeline_name == "rgb" || timeline_name == "rgb2") {
          timeline.property = SlotProperty::rgb;
          channels = 3;
        } else if (timeline_name == "alpha") {
          timeline.property = SlotProperty::alpha;
          channels = 1;
        } else {
          reader.not_drawn("slot timelines \"" + timeline_name + "\" are not applied");
          continue;
        }
        // Captures `timeline` and `colour_key` by reference, so it has to run before the timeline
        // is moved into the animation. For rgb it writes a fourth value too, but `channels` limits
        // the curves to three.
        FillValues fill = [&](const json& j, float* v) {
          if (timeline.property == SlotProperty::alpha) {
            v[0] = number(j, "value", 1);
            return;
          }
          ColorF c = parse_color(j, colour_key);
          v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
        };
        ok = read_keys(keys, channels, unit, false, reader, fill, timeline.keys);
        // The timeline is added even if its keys were malformed; the failure right after discards
        // the whole animation.
        animation.slots.push_back(std::move(timeline));
      }
      if (!ok) return fail(error, "animation " + animation.name + " has malformed keys for slot " + slot_name);
    }
  }
  return true;
}

// A key lists just the slots that move, in ascending setup order. With four slots and slot 1 moved
// by 1, slot 1 takes place 2, and slots 0, 2 and 3 fill the gaps in turn, which gives 0, 2, 1, 3.
bool read_draw_order(const json& keys_json, const Reader& reader, AnimationData& animation, std::string* error) {
  const int slot_count = static_cast<int>(reader.data.slots.size());
  auto malformed = [&] { return fail(error, "animation " + animation.name + " has a malformed draw order"); };
  if (!keys_json.is_array()) return malformed();
  for (const json& key_json : keys_json) {
    if (!key_json.is_object()) return malformed();
    DrawOrderKey key{number(key_json, "time", 0), {}};
    auto offsets = key_json.find("offsets");
    // Without offsets `order` stays empty; otherwise it gets one entry per slot.
    if (offsets != key_json.end() && offsets->is_array() && !offsets->empty()) {
      // Listed slots move by their offset; the others fill the free places
      // in their setup order.
      key.order.assign(slot_count, -1);
      std::vector<int> unchanged;
      int original = 0;
      for (const json& offset : *offsets) {
        if (!offset.is_object()) return malformed();
        int slot = reader.data.find_slot(text(offset, "slot"));
        // An unknown name gives -1, which is below `original` as well, so this one test refuses
        // unknown, repeated and out-of-order slots.
        if (slot < original) return malformed();
        while (original < slot) unchanged.push_back(original++);
        int place = original + static_cast<int>(number(offset, "offset", 0));
        // The offset counts from the slot's setup place. The target has to exist and be free,
        // since a second slot on one place would push the first out of the order.
        if (place < 0 || place >= slot_count || key.order[place] >= 0) return malformed();
        key.order[place] = original++;
      }
      while (original < slot_count) unchanged.push_back(original++);
      auto next = unchanged.begin();
      for (int& entry : key.order) {
        // A slot is either placed once or left in `unchanged`, so there are as many gaps as
        // entries left and `next` cannot run past the end.
        if (entry < 0) entry = *next++;
      }
    }
    animation.draw_order.push_back(std::move(key));
  }
  std::stable_sort(animation.draw_order.begin(), animation.draw_order.end(),
                   [](const DrawOrderKey& a, const DrawOrderKey& b) { return a.time < b.time; });
  return true;
}

// Numbers a deform key holds for the mesh: x, y per plain vertex, or per
// bone entry of a weighted one.
size_t deform_size(const MeshData& mesh) {
  if (!mesh.weighted) return mesh.vertices.size();
  size_t entries = 0;
  // Steps from vertex to vertex in the layout that parse_mesh writes: a bone count, then four
  // numbers per bone. A vertex on two bones and one on a single bone take 9 + 5 numbers and make 3
  // entries, so their deform keys hold 6 numbers.
  for (size_t i = 0; i < mesh.vertices.size(); i += 1 + 4 * static_cast<size_t>(mesh.vertices[i])) {
    entries += static_cast<size_t>(mesh.vertices[i]);
  }
  return 2 * entries;
}

// Deform keys of one mesh attachment; keys of anything but a mesh are skipped.
bool read_deform(const json& keys_json, const std::string& skin_name, int slot, const std::string& key, Reader& reader,
                 AnimationData& animation, std::string* error) {
  const SkeletonData& data = reader.data;
  const RegionAttachment* attachment = data.find_attachment(data.find_skin(skin_name), slot, key);
  // For an unknown skin find_skin gives null, and find_attachment then looks in the default skin,
  // so the keys may still find their mesh.
  if (!attachment || !attachment->mesh) return true;
  auto malformed = [&] { return fail(error, "animation " + animation.name + " has malformed deform keys for " + key); };
  if (!keys_json.is_array()) return malformed();
  const size_t size = deform_size(*attachment->mesh);
  DeformTimeline timeline{slot, key, {}};
  std::vector<const json*> sources;
  for (const json& k : keys_json) {
    if (!k.is_object()) return malformed();
    sources.push_back(&k);
  }
  std::stable_sort(sources.begin(), sources.end(),
                   [](const json* a, const json* b) { return number(*a, "time", 0) < number(*b, "time", 0); });
  for (const json* source : sources) {
    const json& k = *source;
    DeformKey deform;
    deform.time = number(k, "time", 0);
    // A key without vertices is kept with empty `offsets`; its time and curve still count.
    if (auto vertices = k.find("vertices"); vertices != k.end() && vertices->is_array()) {
      size_t offset = static_cast<size_t>(std::max(0.0f, number(k, "offset", 0)));
      // A key may cover just a stretch of the numbers. With size 8, offset 2 and three values,
      // entries 2 to 4 are set and the others stay 0. A stretch that runs past the end does not
      // fit this mesh.
      if (offset + vertices->size() > size) return malformed();
      deform.offsets.assign(size, 0);
      for (size_t i = 0; i < vertices->size(); ++i) {
        if (!(*vertices)[i].is_number()) return malformed();
        deform.offsets[offset + i] = (*vertices)[i].get<float>() * reader.scale;
      }
    }
    timeline.keys.push_back(std::move(deform));
  }
  // The curve is the share of the way from this key's offsets to the next's.
  const float unit[1] = {1};
  // One curve serves the whole key, not single vertices, so read_curve gets a temporary pair of
  // one-channel keys whose second value is 1. The pair carries the real times because handles are
  // stored as absolute times. The last key is left out, as it has no next key.
  for (size_t i = 0; i + 1 < timeline.keys.size(); ++i) {
    std::vector<Key> share(2);
    share[0].time = timeline.keys[i].time;
    share[1].time = timeline.keys[i + 1].time;
    share[1].values[0] = 1;
    read_curve(*sources[i], share, 0, 1, unit, false, reader);
    timeline.keys[i].curve = share[0].curves[0];
  }
  animation.deforms.push_back(std::move(timeline));
  return true;
}

// Up to 4.0: {skin: {slot: {key: [deform keys]}}}.
bool read_deforms(const json& skins, Reader& reader, AnimationData& animation, std::string* error) {
  if (!skins.is_object()) return true;
  for (const auto& [skin_name, slots] : skins.items()) {
    if (!slots.is_object()) continue;
    for (const auto& [slot_name, attachments] : slots.items()) {
      int slot = reader.data.find_slot(slot_name);
      if (slot < 0 || !attachments.is_object()) continue;
      // The attachment key is the name within the skin, which may differ from the name of the
      // picture region.
      for (const auto& [key, keys] : attachments.items()) {
        if (!read_deform(keys, skin_name, slot, key, reader, animation, error)) return false;
      }
    }
  }
  return true;
}

// Any name not listed, "hold" included, gives hold.
SequenceMode sequence_mode(const std::string& name) {
  if (name == "once") return SequenceMode::once;
  if (name == "loop") return SequenceMode::loop;
  if (name == "pingpong") return SequenceMode::pingpong;
  if (name == "onceReverse") return SequenceMode::once_reverse;
  if (name == "loopReverse") return SequenceMode::loop_reverse;
  if (name == "pingpongReverse") return SequenceMode::pingpong_reverse;
  return SequenceMode::hold;
}

// 4.1 on: {skin: {slot: {attachment: {"sequence": [...], "deform": [...]}}}}.
bool read_attachment_timelines(const json& skins, Reader& reader, AnimationData& animation, std::string* error) {
  const SkeletonData& data = reader.data;
  for (const auto& [skin_name, slots] : skins.items()) {
    if (!slots.is_object()) continue;
    for (const auto& [slot_name, attachments] : slots.items()) {
      int slot = data.find_slot(slot_name);
      if (slot < 0 || !attachments.is_object()) continue;
      for (const auto& [key, timelines] : attachments.items()) {
        if (!timelines.is_object()) continue;
        // Deform keys sit one level deeper here than in read_deforms but are read by the same
        // function. They come before the sequence checks because a mesh may have deform keys and
        // no sequence.
        if (auto deform = timelines.find("deform"); deform != timelines.end()) {
          if (!read_deform(*deform, skin_name, slot, key, reader, animation, error)) return false;
        }
        auto sequence = timelines.find("sequence");
        if (sequence == timelines.end()) continue;
        const RegionAttachment* attachment = data.find_attachment(data.find_skin(skin_name), slot, key);
        // Sequence keys for an attachment that is missing or has no frames are skipped without an
        // error.
        if (!attachment || attachment->sequence.count <= 0) continue;
        if (!sequence->is_array())
          return fail(error, "animation " + animation.name + " has malformed sequence keys for " + key);
        // The frame count is copied from the attachment into the timeline. Sequence keys have no
        // curve, so they can be sorted after they are filled; a missing index or delay is 0.
        SequenceTimeline timeline{slot, key, attachment->sequence.count, {}};
        for (const json& k : *sequence) {
          if (!k.is_object())
            return fail(error, "animation " + animation.name + " has malformed sequence keys for " + key);
          timeline.keys.push_back({number(k, "time", 0), sequence_mode(text(k, "mode", "hold")),
                                   static_cast<int>(number(k, "index", 0)), number(k, "delay", 0)});
        }
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                         [](const SequenceKey& a, const SequenceKey& b) { return a.time < b.time; });
        animation.sequences.push_back(std::move(timeline));
      }
    }
  }
  return true;
}

// Tests just whether the section is present and not empty, so an export with an empty "path"
// section raises no warning.
void note_unapplied(const json& animation_json, Reader& reader) {
  const std::pair<const char*, const char*> kinds[] = {
      {"path", "path constraints are not applied"},
      {"physics", "physics constraints are not simulated"},
  };
  for (const auto& [key, warning] : kinds) {
    auto it = animation_json.find(key);
    if (it != animation_json.end() && !it->empty()) reader.not_drawn(warning);
  }
}

}  // namespace

// An animation is built apart and appended once its sections have been read, so a failed one does
// not reach reader.data. Those read before it stay there, but parse_skeleton_json then returns
// null.
bool parse_animations(const json& animations, Reader& reader, std::string* error) {
  for (const auto& [name, animation_json] : animations.items()) {
    if (!animation_json.is_object()) return fail(error, "animation " + name + " is not an object");
    AnimationData animation;
    animation.name = name;
    animation.duration = latest_time(animation_json);
    if (auto bones = animation_json.find("bones"); bones != animation_json.end() && bones->is_object()) {
      if (!read_bone_timelines(*bones, reader, animation, error)) return false;
    }
    if (auto slots = animation_json.find("slots"); slots != animation_json.end() && slots->is_object()) {
      if (!read_slot_timelines(*slots, reader, animation, error)) return false;
    }
    auto draw_order = animation_json.find("drawOrder");
    // Both spellings are accepted; "drawOrder" wins if a file has both.
    if (draw_order == animation_json.end()) draw_order = animation_json.find("draworder");
    if (draw_order != animation_json.end() && !read_draw_order(*draw_order, reader, animation, error)) return false;
    if (auto ik = animation_json.find("ik"); ik != animation_json.end()) {
      if (!read_ik_timelines(*ik, reader, animation, error)) return false;
    }
    if (auto transform = animation_json.find("transform"); transform != animation_json.end()) {
      if (!read_transform_timelines(*transform, reader, animation, error)) return false;
    }
    auto deform = animation_json.find("deform");
    // "ffd" is looked up only if there is no "deform", so the two are not merged.
    if (deform == animation_json.end()) deform = animation_json.find("ffd");
    if (deform != animation_json.end() && !read_deforms(*deform, reader, animation, error)) return false;
    if (auto skins = animation_json.find("attachments"); skins != animation_json.end() && skins->is_object()) {
      if (!read_attachment_timelines(*skins, reader, animation, error)) return false;
    }
    note_unapplied(animation_json, reader);
    reader.data.animations.push_back(std::move(animation));
  }
  return true;
}

}  // namespace engine::skeleton_json
