// The skeleton JSON reader: version, bones, slots, skins and constraints
// (animations are read in skeleton_animation_json.cpp).
#include "engine/skeleton_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/skeleton_json.h"

namespace engine {

namespace skeleton_json {

// A missing key and a value of another type both give the fallback, so a wrongly typed number
// reads as if it were absent instead of stopping the load.
float number(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// Works like number() for strings. Because the fallback is itself a string, callers nest these
// calls to try several keys in turn.
std::string text(const json& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Reads "rrggbbaa", or "rrggbb" with alpha 1; absent text or any other length gives the default
// ColorF, opaque white. For example "ff8000" gives r = 1, g = 128/255 = 0.502, b = 0 and a = 1.
ColorF parse_color(const json& object, const char* key) {
  std::string hex = text(object, key);
  if (hex.size() != 8 && hex.size() != 6) return {};
  auto channel = [&](size_t i) {
    char digits[3] = {hex[i], hex[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(digits, &end, 16);
    // Both characters have to be consumed as hex digits. A pair such as "g0" stops the conversion
    // early, and then only that channel falls back to 1.
    return end == digits + 2 ? static_cast<float>(v) / 255.0f : 1.0f;
  };
  return {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
}

}  // namespace skeleton_json

namespace skeleton_json {

// Fills six floats in the fixed order rotation, x, y, scale x, scale y, shear y, whatever the
// format version; `mix` must have room for all of them. The choice of keys depends on the version
// in the reader, so read_version has to run first.
void read_transform_mixes(const json& object, const Reader& reader, float* mix) {
  if (reader.before_4()) {
    // The older format has one mix for both axes, so each of these is written twice:
    // "translateMix" 0.5 becomes 0.5 for x and 0.5 for y.
    float translate = number(object, "translateMix", 1), scale = number(object, "scaleMix", 1);
    const float mixes[6] = {number(object, "rotateMix", 1), translate, translate, scale, scale,
                            number(object, "shearMix", 1)};
    std::copy(mixes, mixes + 6, mix);
    return;
  }
  // The y mixes default to the x value that was read, not to 1: "mixX" 0.25 without "mixY" gives
  // 0.25 on both axes, and with neither key both are 1.
  float x = number(object, "mixX", 1), scale_x = number(object, "mixScaleX", 1);
  const float mixes[6] = {
      number(object, "mixRotate", 1), x, number(object, "mixY", x), scale_x, number(object, "mixScaleY", scale_x),
      number(object, "mixShearY", 1)};
  std::copy(mixes, mixes + 6, mix);
}

// Returns false and leaves `inherit` untouched for an unknown name, so the value the caller set
// beforehand stands. The comparison is case-sensitive.
bool inherit_named(const std::string& name, Inherit& inherit) {
  const std::pair<const char*, Inherit> modes[] = {{"normal", Inherit::normal},
                                                   {"onlyTranslation", Inherit::only_translation},
                                                   {"noRotationOrReflection", Inherit::no_rotation_or_reflection},
                                                   {"noScale", Inherit::no_scale},
                                                   {"noScaleOrReflection", Inherit::no_scale_or_reflection}};
  for (const auto& [mode_name, mode] : modes) {
    if (name == mode_name) {
      inherit = mode;
      return true;
    }
  }
  return false;
}

}  // namespace skeleton_json

namespace {

using namespace skeleton_json;

void read_version(const json& root, Reader& reader) {
  SkeletonData& data = reader.data;
  // These defaults stay in place on each early return below; the numeric version then keeps the 3
  // and 8 that SkeletonData starts with.
  data.version = "3.8";
  auto skeleton = root.find("skeleton");
  if (skeleton == root.end() || !skeleton->is_object()) return;
  data.width = number(*skeleton, "width", 0) * reader.scale;
  data.height = number(*skeleton, "height", 0) * reader.scale;
  std::string version = text(*skeleton, "spine");
  if (version.empty()) return;
  int major = 0, minor = 0;
  // Only the major number is required: "4" reads as 4.0, because minor stays 0, and anything after
  // the second number is ignored. Text that does not start with a number, or a major below 1,
  // keeps 3.8 with a warning.
  if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) < 1 || major < 1) {
    reader.not_drawn("version \"" + version + "\" is not a version number; read as 3.8");
    return;
  }
  data.version = version;
  data.version_major = major;
  data.version_minor = minor;
  // The real numbers are stored even for a newer file, so later version tests see, for example,
  // 4.3 and take their 4.x branch. Only a warning tells that the file may hold more than is read.
  if (major > 4 || (major == 4 && minor > 2))
    reader.not_drawn("version " + version + " is newer than 4.2; read as 4.2");
}

// Settles how a bone follows its parent by trying the named mode first and the two old flags last.
// From major version 4 on "inherit" wins over "transform"; below that the order is reversed. A
// name that is present but unknown gives normal, and the flags are then not looked at.
Inherit parse_inherit(const json& bone, const Reader& reader) {
  std::string mode = text(bone, reader.data.version_major >= 4 ? "inherit" : "transform", text(bone, "transform"));
  if (mode.empty()) mode = text(bone, "inherit");
  Inherit inherit = Inherit::normal;
  if (!mode.empty()) {
    inherit_named(mode, inherit);
    return inherit;
  }
  // Before 3.5 two flags said the same.
  bool rotation = !bone.contains("inheritRotation") || bone["inheritRotation"] != false;
  // Only a literal false switches a flag off; an absent key or a value of another type counts as
  // true.
  bool scale = !bone.contains("inheritScale") || bone["inheritScale"] != false;
  if (!rotation && !scale) return Inherit::only_translation;
  if (!rotation) return Inherit::no_rotation_or_reflection;
  if (!scale) return Inherit::no_scale;
  return Inherit::normal;
}

// Reads the bones in file order, which fixes the indices that slots, meshes, skins and constraints
// refer to. At least one bone is required, whereas a file without slots or skins still loads.
bool parse_bones(const json& root, Reader& reader, std::string* error) {
  SkeletonData& data = reader.data;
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
      // The bone itself is not in the index yet, so a bone naming itself or a later bone as parent
      // fails here. A parent's index is therefore always lower than its child's, which rules out
      // cycles.
      if (bone.parent < 0) return fail(error, "bone " + bone.name + " names an unknown parent " + parent);
    }
    bone.x = number(bone_json, "x", 0) * reader.scale;
    bone.y = number(bone_json, "y", 0) * reader.scale;
    bone.rotation = number(bone_json, "rotation", 0);
    bone.scale_x = number(bone_json, "scaleX", 1);
    bone.scale_y = number(bone_json, "scaleY", 1);
    bone.shear_x = number(bone_json, "shearX", 0);
    bone.shear_y = number(bone_json, "shearY", 0);
    bone.inherit = parse_inherit(bone_json, reader);
    bone.skin_required = bone_json.contains("skin") && bone_json["skin"] == true;
    bone.length = number(bone_json, "length", 0) * reader.scale;
    // emplace keeps the first entry, so when two bones share a name both are stored but lookups
    // find the earlier one. The index is taken before push_back and so equals the bone's final
    // position.
    data.bone_index.emplace(bone.name, static_cast<int>(data.bones.size()));
    data.bones.push_back(std::move(bone));
  }
  return true;
}

// Needs the bones to be read already, since each slot stores a bone index. The position of a slot
// in data.slots is also its position in every skin's attachments vector, so slots must be complete
// before skins are read.
bool parse_slots(const json& root, Reader& reader, std::string* error) {
  SkeletonData& data = reader.data;
  auto it = root.find("slots");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail(error, "slots is not an array");
  for (const json& slot_json : *it) {
    if (!slot_json.is_object()) return fail(error, "a slot is not an object");
    SlotData slot;
    slot.name = text(slot_json, "name");
    slot.bone = data.find_bone(text(slot_json, "bone"));
    // A slot without a valid bone index would have no transform to be drawn with, so it refuses
    // the whole file instead of being skipped.
    if (slot.name.empty() || slot.bone < 0) return fail(error, "slot " + slot.name + " has no known bone");
    slot.attachment = text(slot_json, "attachment");
    slot.color = parse_color(slot_json, "color");
    std::string blend = text(slot_json, "blend", "normal");
    if (blend == "additive") {
      slot.blend = BlendMode::additive;
    } else if (blend == "multiply") {
      slot.blend = BlendMode::multiply;
    } else if (blend == "screen") {
      slot.blend = BlendMode::screen;
    } else if (blend != "normal") {
      reader.not_drawn("blend mode \"" + blend + "\" is drawn as normal");
    }
    if (slot_json.contains("dark")) reader.not_drawn("dark tint colours (two-colour tint) are not drawn");
    data.slot_index.emplace(slot.name, static_cast<int>(data.slots.size()));
    data.slots.push_back(std::move(slot));
  }
  return true;
}

// Without a "sequence" object the count stays 0, which region_for() takes as a plain region. A
// negative count or digits is raised to 0, so later size arithmetic never starts from a negative
// number.
void parse_sequence(const json& attachment_json, RegionAttachment& attachment) {
  auto it = attachment_json.find("sequence");
  if (it == attachment_json.end() || !it->is_object()) return;
  attachment.sequence.count = std::max(0, static_cast<int>(number(*it, "count", 0)));
  attachment.sequence.start = static_cast<int>(number(*it, "start", 1));
  attachment.sequence.digits = std::max(0, static_cast<int>(number(*it, "digits", 0)));
  attachment.sequence.setup_index = static_cast<int>(number(*it, "setup", 0));
}

// Appends to `out` and may have added some numbers before it returns false, so the caller should
// drop the vector on failure. An empty array counts as success.
bool numbers_of(const json& object, const char* key, std::vector<float>& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return false;
  for (const json& v : *it) {
    if (!v.is_number()) return false;
    out.push_back(v.get<float>());
  }
  return true;
}

// The vertices of a mesh; null when they do not fit together.
std::shared_ptr<MeshData> parse_mesh(const json& attachment_json, float scale, size_t bone_count) {
  auto mesh = std::make_shared<MeshData>();
  std::vector<float> triangles, vertices;
  if (!numbers_of(attachment_json, "uvs", mesh->uvs) || !numbers_of(attachment_json, "triangles", triangles) ||
      !numbers_of(attachment_json, "vertices", vertices)) {
    return nullptr;
  }
  const size_t count = mesh->uvs.size() / 2;
  // Two uv numbers make one vertex and three indices one triangle, so 8 uvs and 6 triangle entries
  // are a quad of 4 vertices in two triangles. Odd lengths or fewer than 3 vertices are refused.
  if (count < 3 || mesh->uvs.size() % 2 != 0 || triangles.empty() || triangles.size() % 3 != 0) return nullptr;
  for (float t : triangles) {
    // Every index has to lie in 0..count-1, so that code using the triangles can index the
    // vertices without checking again.
    if (t < 0 || t >= static_cast<float>(count)) return nullptr;
    mesh->triangles.push_back(static_cast<int>(t));
  }
  // The array length alone tells the two layouts apart. A weighted vertex takes at least 5 numbers
  // (a count and one group of four) against 2 uvs, so a valid weighted stream is always longer
  // than the uv array.
  if (vertices.size() == mesh->uvs.size()) {
    for (float& v : vertices) v *= scale;
    mesh->vertices = std::move(vertices);
    return mesh;
  }
  // Weighted: per vertex a bone count, then bone, x, y, weight for each.
  mesh->weighted = true;
  size_t i = 0, read = 0;
  while (i < vertices.size()) {
    int bones = static_cast<int>(vertices[i++]);
    // The count has to be matched by four numbers for each bone before any is read: a 2 must be
    // followed by at least 8 more values, otherwise the loop below would run past the end.
    if (bones < 1 || i + 4 * static_cast<size_t>(bones) > vertices.size()) return nullptr;
    mesh->vertices.push_back(static_cast<float>(bones));
    for (int b = 0; b < bones; ++b, i += 4) {
      // The stream stores bone indices directly, not names, so they are checked against the bones
      // read so far; parse_bones must have finished.
      if (vertices[i] < 0 || vertices[i] >= static_cast<float>(bone_count)) return nullptr;
      // Only x and y are lengths and get the load scale; the bone index and the weight are copied
      // unchanged. With scale 0.5 the group 3, 10, 20, 1 becomes 3, 5, 10, 1.
      mesh->vertices.insert(mesh->vertices.end(),
                            {vertices[i], vertices[i + 1] * scale, vertices[i + 2] * scale, vertices[i + 3]});
    }
    ++read;
  }
  // The stream has to describe exactly as many vertices as there are uv pairs, or uvs and
  // positions would not line up.
  return read == count ? mesh : nullptr;
}

// {slot: {key: attachment}} of one skin.
bool parse_skin_attachments(const json& attachments, Reader& reader, SkinData& skin, std::string* error) {
  if (!attachments.is_object()) return fail(error, "the attachments of skin " + skin.name + " are not an object");
  const float scale = reader.scale;
  for (const auto& [slot_name, slot_attachments] : attachments.items()) {
    int slot = reader.data.find_slot(slot_name);
    // Attachments of an unknown slot are passed over without a warning, and the rest of the skin
    // still loads.
    if (slot < 0 || !slot_attachments.is_object()) continue;
    for (const auto& [key, attachment_json] : slot_attachments.items()) {
      if (!attachment_json.is_object()) continue;
      std::string type = text(attachment_json, "type", "region");
      const bool mesh = type == "mesh" || type == "skinnedmesh" || type == "weightedmesh";
      if (type == "clipping") reader.not_drawn("clipping attachments do not clip");
      if (type != "region" && !mesh && type != "linkedmesh") {
        if (type != "boundingbox" && type != "point" && type != "path" && type != "clipping")
          reader.not_drawn("attachments of type \"" + type + "\" are not drawn");
        continue;
      }
      RegionAttachment attachment;
      attachment.name = key;
      // The atlas name is taken from "path", then "name", then the key itself, so an attachment
      // with neither draws the region named like its key.
      attachment.region = text(attachment_json, "path", text(attachment_json, "name", key));
      attachment.color = parse_color(attachment_json, "color");
      parse_sequence(attachment_json, attachment);
      if (type == "region") {
        attachment.x = number(attachment_json, "x", 0) * scale;
        attachment.y = number(attachment_json, "y", 0) * scale;
        attachment.rotation = number(attachment_json, "rotation", 0);
        attachment.scale_x = number(attachment_json, "scaleX", 1);
        attachment.scale_y = number(attachment_json, "scaleY", 1);
        attachment.width = number(attachment_json, "width", 0) * scale;
        attachment.height = number(attachment_json, "height", 0) * scale;
      } else if (mesh) {
        attachment.mesh = parse_mesh(attachment_json, scale, reader.data.bones.size());
        if (!attachment.mesh) {
          reader.not_drawn("mesh " + key + " of slot " + slot_name + " is malformed and not drawn");
          continue;
        }
      } else {
        // The parent may sit in a skin that has not been read yet, so the link is only noted here
        // and resolved once all skins exist. It keeps the skin's name rather than a pointer,
        // because this skin is still a local of the caller and moves into data.skins later.
        reader.links.push_back(
            {skin.name, slot, key, text(attachment_json, "parent"), text(attachment_json, "skin", "default")});
      }
      // For a linked mesh this stores an entry whose mesh is still null; resolve_links later fills
      // it in or erases it.
      skin.attachments[slot][key] = std::move(attachment);
    }
  }
  return true;
}

// A linked mesh draws its parent's vertices with its own region.
void resolve_links(Reader& reader) {
  SkeletonData& data = reader.data;
  for (const Reader::Link& link : reader.links) {
    SkinData* skin = nullptr;
    for (SkinData& s : data.skins) {
      if (s.name == link.skin) skin = &s;
    }
    // find_attachment also searches the default skin, so a parent absent from the named skin, or a
    // named skin that does not exist, can still be resolved there.
    const RegionAttachment* parent = data.find_attachment(data.find_skin(link.parent_skin), link.slot, link.parent);
    if (!skin) continue;
    if (parent && parent->mesh) {
      // The vertices are shared, not copied: both attachments hold the same const MeshData, while
      // name, region and colour stay the linked mesh's own.
      skin->attachments[link.slot][link.key].mesh = parent->mesh;
    } else {
      reader.not_drawn("linked mesh " + link.key + " lacks its parent mesh " + link.parent + " and is not drawn");
      // Without a mesh the entry would pass for a plain quad, so it is removed. A lookup in this
      // skin then falls through to the default skin.
      skin->attachments[link.slot].erase(link.key);
    }
  }
}

bool parse_skins(const json& root, Reader& reader, std::string* error) {
  SkeletonData& data = reader.data;
  auto it = root.find("skins");
  if (it == root.end()) return true;
  auto add_skin = [&](const std::string& name, const json& attachments) {
    SkinData skin;
    skin.name = name;
    // One map per slot, empty or not, so that find_attachment can index by slot without looking at
    // this vector's size. Skins built by hand have to keep the same rule.
    skin.attachments.resize(data.slots.size());
    if (!parse_skin_attachments(attachments, reader, skin, error)) return false;
    data.skins.push_back(std::move(skin));
    return true;
  };
  // The object form maps names straight to attachments and so has no place for a bone list; only
  // the array form below reads "bones".
  if (it->is_object()) {
    for (const auto& [name, attachments] : it->items()) {
      if (!add_skin(name, attachments)) return false;
    }
    return true;
  }
  if (!it->is_array()) return fail(error, "skins is neither an object nor an array");
  for (const json& skin : *it) {
    if (!skin.is_object()) return fail(error, "a skin is not an object");
    auto attachments = skin.find("attachments");
    if (!add_skin(text(skin, "name"), attachments == skin.end() ? json::object() : *attachments)) return false;
    if (auto bones = skin.find("bones"); bones != skin.end() && bones->is_array()) {
      for (const json& bone : *bones) {
        int index = bone.is_string() ? data.find_bone(bone.get<std::string>()) : -1;
        // add_skin has just appended this skin, so back() is the one being read. Names of unknown
        // bones are left out.
        if (index >= 0) data.skins.back().bones.push_back(index);
      }
    }
  }
  return true;
}

bool parse_ik(const json& root, Reader& reader, std::string* error) {
  SkeletonData& data = reader.data;
  auto it = root.find("ik");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail(error, "ik is not an array");
  for (const json& c : *it) {
    if (!c.is_object()) return fail(error, "an IK constraint is not an object");
    IkConstraintData ik;
    ik.name = text(c, "name");
    ik.order = static_cast<int>(number(c, "order", 0));
    ik.target = data.find_bone(text(c, "target"));
    if (auto bones = c.find("bones"); bones != c.end() && bones->is_array()) {
      for (const json& bone : *bones)
        ik.bones.push_back(bone.is_string() ? data.find_bone(bone.get<std::string>()) : -1);
    }
    bool known = ik.target >= 0 && std::none_of(ik.bones.begin(), ik.bones.end(), [](int b) { return b < 0; });
    // A chain is one bone, or a parent and its own child.
    bool chain = ik.bones.size() == 1 || (ik.bones.size() == 2 && data.bones[ik.bones[1]].parent == ik.bones[0]);
    if (!known || !chain) {
      reader.not_drawn("IK constraint " + ik.name + " is not a chain of one or two bones with a target; not solved");
      continue;
    }
    ik.mix = number(c, "mix", 1);
    // Only a literal false bends the chain the other way; an absent key means positive.
    ik.bend_positive = !c.contains("bendPositive") || c["bendPositive"] != false;
    if (number(c, "softness", 0) != 0 || c.value("stretch", false) || c.value("compress", false) ||
        c.value("uniform", false)) {
      reader.not_drawn("IK softness, stretch and compress are not applied");
    }
    data.ik.push_back(std::move(ik));
  }
  // The sort moves elements, so it has to be done before order_constraints records indices into
  // data.ik. Being stable, it keeps constraints of equal order as listed.
  std::stable_sort(data.ik.begin(), data.ik.end(),
                   [](const IkConstraintData& a, const IkConstraintData& b) { return a.order < b.order; });
  return true;
}

bool parse_transforms(const json& root, Reader& reader, std::string* error) {
  SkeletonData& data = reader.data;
  auto it = root.find("transform");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail(error, "transform is not an array");
  for (const json& c : *it) {
    if (!c.is_object()) return fail(error, "a transform constraint is not an object");
    TransformConstraintData t;
    t.name = text(c, "name");
    t.order = static_cast<int>(number(c, "order", 0));
    t.target = data.find_bone(text(c, "target"));
    if (auto bones = c.find("bones"); bones != c.end() && bones->is_array()) {
      for (const json& bone : *bones)
        t.bones.push_back(bone.is_string() ? data.find_bone(bone.get<std::string>()) : -1);
    }
    // Unknown names were entered as -1 instead of being dropped, so one bad name rejects the whole
    // constraint rather than applying it to fewer bones. The file still loads, with a warning.
    if (t.target < 0 || t.bones.empty() || std::any_of(t.bones.begin(), t.bones.end(), [](int b) { return b < 0; })) {
      reader.not_drawn("transform constraint " + t.name + " names unknown bones; not applied");
      continue;
    }
    if (c.value("local", false) || c.value("relative", false)) {
      reader.not_drawn("local and relative transform constraints are not applied");
      continue;
    }
    t.offset_rotation = number(c, "rotation", 0);
    t.offset_x = number(c, "x", 0) * reader.scale;
    t.offset_y = number(c, "y", 0) * reader.scale;
    // The scale offsets default to 0, unlike a bone's own scale of 1, because they are added to
    // the target's scale. They are not lengths, so only x and y take the load scale.
    t.offset_scale_x = number(c, "scaleX", 0);
    t.offset_scale_y = number(c, "scaleY", 0);
    t.offset_shear_y = number(c, "shearY", 0);
    read_transform_mixes(c, reader, t.mix);
    data.transforms.push_back(std::move(t));
  }
  return true;
}

// IK and transform constraints apply by their "order", ties as listed.
void order_constraints(SkeletonData& data) {
  std::vector<std::pair<int, ConstraintRef>> all;
  // IK entries are collected before transform ones, so on equal order the stable sort below puts
  // IK first. With IK orders 0 and 2 and a transform of order 0, the result is IK 0, transform 0,
  // IK 1.
  for (size_t i = 0; i < data.ik.size(); ++i) all.push_back({data.ik[i].order, {true, static_cast<int>(i)}});
  for (size_t i = 0; i < data.transforms.size(); ++i)
    all.push_back({data.transforms[i].order, {false, static_cast<int>(i)}});
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : all) data.constraint_order.push_back(entry.second);
}

void note_constraints(const json& root, Reader& reader) {
  const std::pair<const char*, const char*> kinds[] = {
      {"path", "path constraints are not applied"},
      {"physics", "physics constraints are not simulated"},
  };
  for (const auto& [key, warning] : kinds) {
    auto it = root.find(key);
    // An empty array is no use of the feature, so it gives no warning.
    if (it != root.end() && it->is_array() && !it->empty()) reader.not_drawn(warning);
  }
}

}  // namespace

std::string RegionAttachment::region_for(int index) const {
  if (sequence.count <= 0) return region;
  std::string number = std::to_string(sequence.start + index);
  // Pads with zeros but never shortens: region "run_", start 1, digits 4 and index 2 give
  // "run_0003", while 12 with digits 1 stays "12". The size test also keeps the unsigned
  // subtraction from wrapping.
  if (number.size() < static_cast<size_t>(sequence.digits)) number.insert(0, sequence.digits - number.size(), '0');
  return region + number;
}

// Returns -1 for an unknown name. Once the index holds anything it is the only source, so code
// that adds a bone to parsed data must enter it there too, or the bone will not be found.
int SkeletonData::find_bone(const std::string& name) const {
  if (!bone_index.empty()) {
    auto it = bone_index.find(name);
    return it == bone_index.end() ? -1 : it->second;
  }
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Follows the same rule as find_bone, with slot_index: the index answers alone unless it is empty,
// and duplicates resolve to the first slot.
int SkeletonData::find_slot(const std::string& name) const {
  if (!slot_index.empty()) {
    auto it = slot_index.find(name);
    return it == slot_index.end() ? -1 : it->second;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into the skins vector, so it is valid only until skins are added or removed.
// Among equal names the first wins.
const SkinData* SkeletonData::find_skin(const std::string& name) const {
  for (const SkinData& skin : skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

const AnimationData* SkeletonData::find_animation(const std::string& name) const {
  for (const AnimationData& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

const RegionAttachment* SkeletonData::find_attachment(const SkinData* skin, int slot, const std::string& key) const {
  // The range is checked against the slot list, and both skins are then indexed with the same
  // number; this relies on each skin having one map per slot.
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  // The order of this list is the precedence: the chosen skin hides a default entry with the same
  // key. A null skin, or a file without a default skin, is simply passed over.
  for (const SkinData* s : {skin, find_skin("default")}) {
    if (!s) continue;
    auto found = s->attachments[slot].find(key);
    if (found != s->attachments[slot].end()) return &found->second;
  }
  return nullptr;
}

std::vector<std::string> missing_regions(const SkeletonData& data, const AtlasData& atlas) {
  std::vector<std::string> missing;
  for (const SkinData& skin : data.skins) {
    for (size_t slot = 0; slot < skin.attachments.size(); ++slot) {
      for (const auto& [key, attachment] : skin.attachments[slot]) {
        // A plain region has count 0 but still needs its one region checked, and region_for()
        // ignores the index then. A sequence is checked frame by frame, so it can add several
        // lines.
        int frames = std::max(1, attachment.sequence.count);
        for (int i = 0; i < frames; ++i) {
          std::string region = attachment.region_for(i);
          if (atlas.find_region(region)) continue;
          missing.push_back("attachment " + key + " of slot " + data.slots[slot].name + " in skin " + skin.name +
                            " needs region " + region + ", which the atlas lacks");
        }
      }
    }
  }
  return missing;
}

// Runs the readers in the order of their dependencies: version first, since it decides which keys
// are read, then bones, slots and skins, each using indices from the ones before. The reader
// writes straight into *data; any failure returns null and drops what was read, warnings included.
std::shared_ptr<SkeletonData> parse_skeleton_json(const std::string& source, float scale, std::string* error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into an ordinary error.
  json root = json::parse(source, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail(error, "not a JSON object");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  Reader reader{*data, scale};
  read_version(root, reader);
  if (!parse_bones(root, reader, error) || !parse_slots(root, reader, error) || !parse_skins(root, reader, error)) {
    return nullptr;
  }
  // Comes after all skins, because a linked mesh may name a parent in a skin listed later.
  resolve_links(reader);
  if (!parse_ik(root, reader, error) || !parse_transforms(root, reader, error)) return nullptr;
  // Needs both constraint lists complete and data.ik already sorted, as it stores positions in
  // them.
  order_constraints(*data);
  note_constraints(root, reader);
  if (auto animations = root.find("animations"); animations != root.end()) {
    if (!animations->is_object()) {
      fail(error, "animations is not an object");
      return nullptr;
    }
    // Animations come last, when the bones, slots, skins and constraints their timelines belong to
    // are in place.
    if (!parse_animations(*animations, reader, error)) return nullptr;
  }
  // Copied at the very end, so that the warnings of every step above reach the caller.
  data->warnings.assign(reader.unsupported.begin(), reader.unsupported.end());
  return data;
}

}  // namespace engine
