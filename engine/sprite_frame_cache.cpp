// Sprite sheets: property lists (XML or binary) in the TexturePacker
// "cocos2d" layout, formats 0 to 3, rotated and trimmed frames included.
#include "engine/sprite_frame_cache.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <string_view>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Numbers of a "{{x,y},{w,h}}" style string, in order.
std::vector<float> numbers_of(std::string_view text) {
  std::vector<float> out;
  // strtof needs a terminated string, which a string_view does not promise.
  std::string buffer(text);
  const char* p = buffer.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      float v = std::strtof(p, &end);
      // A lone sign or dot is no number and strtof does not move on from it; without this step the
      // loop would never end.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// One <dict> as key -> value element.
class PlistDict {
 public:
  // Pairs each key with the next element after it, skipping text and comments in between. The
  // entries are handles into the parsed document, so that document must outlive this object.
  explicit PlistDict(pugi::xml_node dict) {
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
      if (std::string_view(child.name()) != "key") continue;
      pugi::xml_node value = child.next_sibling();
      while (value && value.type() != pugi::node_element) value = value.next_sibling();
      // A key with nothing after it ends the reading; the pairs before it are kept.
      if (!value) break;
      entries_.emplace_back(child.text().as_string(), value);
      // Goes on from the value, so the loop's step moves past it to the next key.
      child = value;
    }
  }
  // The first of two equal keys wins. A missing key gives an empty node, which the helpers below
  // read as an empty string, 0 or false.
  pugi::xml_node get(std::string_view key) const {
    for (const auto& [k, v] : entries_)
      if (k == key) return v;
    return {};
  }
  const std::vector<std::pair<std::string, pugi::xml_node>>& entries() const { return entries_; }

 private:
  // A list rather than a map, so that frames are handed on in the order of the file.
  std::vector<std::pair<std::string, pugi::xml_node>> entries_;
};

std::string text_of(pugi::xml_node value) { return value ? value.text().as_string() : ""; }

float number_of(pugi::xml_node value) { return value ? value.text().as_float() : 0; }

// Property lists write booleans as empty <true/> or <false/> elements, so the element's name
// decides. Other elements are judged by their text.
bool bool_of(pugi::xml_node value) {
  if (!value) return false;
  std::string_view name = value.name();
  if (name == "true") return true;
  if (name == "false") return false;
  return value.text().as_bool();
}

Rect rect_of(pugi::xml_node value) {
  std::vector<float> n = numbers_of(text_of(value));
  // Too few numbers give a default Rect instead of a read past the end of n; "{{2,3},{40,50}}"
  // gives x 2, y 3, width 40, height 50.
  if (n.size() < 4) return {};
  return {n[0], n[1], n[2], n[3]};
}

Vec2 point_of(pugi::xml_node value) {
  std::vector<float> n = numbers_of(text_of(value));
  if (n.size() < 2) return {};
  return {n[0], n[1]};
}

Size size_of(pugi::xml_node value) {
  Vec2 p = point_of(value);
  return {p.x, p.y};
}

// Keeps the slash, so a file name can be appended directly: "ui/buttons.plist" gives "ui/", and a
// bare name gives an empty string.
std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string replace_extension(const std::string& path, const std::string& extension) {
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "art.v2/sheet" becomes "art.v2/sheet.png"
  // while "ui/buttons.plist" becomes "ui/buttons.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
  return path.substr(0, dot) + extension;
}

using ParsedFrame = SpriteFrameCache::SheetFrame;

// Brings the key sets of the four formats into one shape: rect with the upright size, offset, and
// the untrimmed size. False makes read_sheet reject the whole sheet.
bool parse_frame(const std::string& name, const PlistDict& d, int format, ParsedFrame& out) {
  out.name = name;
  switch (format) {
    case 0: {
      out.rect = {number_of(d.get("x")), number_of(d.get("y")), number_of(d.get("width")), number_of(d.get("height"))};
      out.offset = {number_of(d.get("offsetX")), number_of(d.get("offsetY"))};
      float ow = number_of(d.get("originalWidth")), oh = number_of(d.get("originalHeight"));
      // A missing or zero original size falls back to the rect's, and a negative one loses its
      // sign: -64 counts as 64.
      out.original = {ow != 0 ? std::abs(ow) : out.rect.width, oh != 0 ? std::abs(oh) : out.rect.height};
      return true;
    }
    case 1:
    case 2:
      out.rect = rect_of(d.get("frame"));
      // Format 1 shares this branch, but a rotated key in it is ignored.
      out.rotated = format == 2 && bool_of(d.get("rotated"));
      out.offset = point_of(d.get("offset"));
      out.original = size_of(d.get("sourceSize"));
      // A zero box would give the sprite no content size and shift its quad: a rect 60 wide
      // centred in a width of 0 would start at x -30.
      if (out.original.width == 0 || out.original.height == 0) out.original = {out.rect.width, out.rect.height};
      return out.rect.width > 0 && out.rect.height > 0;
    case 3: {
      Size size = size_of(d.get("spriteSize"));
      Rect texture_rect = rect_of(d.get("textureRect"));
      // Only the corner comes from textureRect. The size is spriteSize, the upright one, which
      // compute_quad expects even when the frame is rotated.
      out.rect = {texture_rect.x, texture_rect.y, size.width, size.height};
      out.rotated = bool_of(d.get("textureRotated"));
      out.offset = point_of(d.get("spriteOffset"));
      out.original = size_of(d.get("spriteSourceSize"));
      if (out.original.width == 0 || out.original.height == 0) out.original = size;
      if (pugi::xml_node aliases = d.get("aliases"))
        for (pugi::xml_node a = aliases.child("string"); a; a = a.next_sibling("string"))
          out.aliases.push_back(a.text().as_string());
      return size.width > 0 && size.height > 0;
    }
    default:
      return false;
  }
}

// The sheet as XML text: binary property lists (the form app bundles carry)
// are converted first.
bool sheet_xml(const std::vector<uint8_t>& data, std::string& xml, std::string& error) {
  static const char kBinaryMagic[] = "bplist00";
  // The length is tested first, so the comparison cannot run past the end of short data. The
  // array's closing zero byte is left out of the eight compared.
  if (data.size() < 8 || !std::equal(kBinaryMagic, kBinaryMagic + 8, data.begin())) {
    xml.assign(data.begin(), data.end());
    return true;
  }
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<uint32_t>(data.size()), &root);
  if (!root) {
    error = "not a readable binary property list";
    return false;
  }
  char* text = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &text, &length);
  // The tree is no longer needed once the text has been made, and freeing it before the test
  // covers the failing path too.
  plist_free(root);
  if (!text) {
    error = "not a readable binary property list";
    return false;
  }
  // Copied by length before the library's buffer is given back.
  xml.assign(text, length);
  plist_to_xml_free(text);
  return true;
}

// Every frame of a sheet, and its page (kept when given); false with the
// reason when the sheet cannot be used.
bool read_sheet(const std::string& plist, std::string& page, std::vector<ParsedFrame>& parsed, std::string& error) {
  // On failure page may already be filled in and parsed may hold the frames before the bad one, so
  // callers must use neither.
  FileUtils& files = FileUtils::instance();
  if (!files.is_file_exist(plist)) {
    error = "the file is missing";
    return false;
  }
  std::vector<uint8_t> data = files.get_data_from_file(plist);
  std::string xml;
  if (data.empty()) {
    error = "the file is empty";
    return false;
  }
  if (!sheet_xml(data, xml, error)) return false;
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    error = std::string("not valid XML (") + result.description() + " at byte " + std::to_string(result.offset) + ")";
    return false;
  }
  pugi::xml_node root = doc.child("plist").child("dict");
  if (!root) {
    error = "not a property list with a dictionary at its top";
    return false;
  }
  PlistDict top(root);
  pugi::xml_node frames_node = top.get("frames");
  if (!frames_node || std::string_view(frames_node.name()) != "dict") {
    error = "it has no frames dictionary";
    return false;
  }
  int format = 0;
  if (pugi::xml_node meta = top.get("metadata")) {
    PlistDict metadata(meta);
    // A sheet without metadata or without a format entry is read as format 0.
    format = metadata.get("format").text().as_int(0);
    // A page given by the caller wins. Otherwise realTextureFileName is tried, then
    // textureFileName, both relative to the sheet's folder, and at last the sheet's own name with
    // .png.
    if (page.empty()) {
      std::string file = text_of(metadata.get("realTextureFileName"));
      if (file.empty()) file = text_of(metadata.get("textureFileName"));
      if (!file.empty()) page = folder_of(plist) + file;
    }
  }
  if (format < 0 || format > 3) {
    error = "format " + std::to_string(format) + " is not one of 0 to 3";
    return false;
  }
  if (page.empty()) page = replace_extension(plist, ".png");
  // Parse everything first, so a broken sheet adds nothing.
  PlistDict frame_dicts(frames_node);
  for (const auto& [name, value] : frame_dicts.entries()) {
    ParsedFrame frame;
    // The element is checked first, so parse_frame sees only dictionaries.
    if (std::string_view(value.name()) != "dict" || !parse_frame(name, PlistDict(value), format, frame)) {
      error = "frame '" + name + "' is malformed";
      return false;
    }
    parsed.push_back(std::move(frame));
  }
  return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  // Held by pointer and not deleted at exit, so the cache stays usable while other static objects
  // are being destroyed.
  static SpriteFrameCache* cache = new SpriteFrameCache;
  return *cache;
}

SpriteFrameCache::~SpriteFrameCache() { remove_all(); }

bool SpriteFrameCache::add_sprite_frames_with_file(const std::string& plist) {
  return add_sprite_frames_with_file(plist, "");
}

bool SpriteFrameCache::add_sprite_frames_with_file(const std::string& plist, const std::string& texture_file) {
  // Sheets are known by the exact string given. For one already loaded, texture_file is not looked
  // at.
  if (sheets_.count(plist)) return true;
  std::string error;
  std::vector<ParsedFrame> parsed;
  std::string page = texture_file;
  if (!read_sheet(plist, page, parsed, error)) {
    log_message("cannot load sprite sheet " + plist + ": " + error);
    return false;
  }
  // Reads only the page's header; the picture is decoded when a frame's texture() is first called.
  // Both checks come before the first frame is added, so a failing sheet leaves the cache
  // unchanged.
  if (!TextureCache::instance().check_page(page, &error)) {
    log_message("cannot load sprite sheet " + plist + ": " + error);
    return false;
  }
  for (const ParsedFrame& p : parsed) {
    SpriteFrame* frame = SpriteFrame::create(page, p.rect, p.rotated, p.offset, p.original);
    add_sprite_frame(frame, p.name);
    // Must follow add_sprite_frame, which stores an entry with an empty sheet. Without the sheet
    // name, remove_sprite_frames_from_file would not find the entry.
    frames_[p.name].sheet = plist;
    for (const std::string& alias : p.aliases) {
      // An alias is another entry for the same frame object, with a reference of its own.
      add_sprite_frame(frame, alias);
      frames_[alias].sheet = plist;
    }
  }
  sheets_.insert(plist);
  return true;
}

bool SpriteFrameCache::check_sheet(const std::string& plist, std::vector<SheetFrame>& frames, std::string& page,
                                   std::string& error) {
  std::vector<ParsedFrame> parsed;
  // Cleared so that the page is found from the sheet alone, not from what the caller left in it.
  page.clear();
  if (!read_sheet(plist, page, parsed, error)) return false;
  // Unlike the loading path this decodes the whole page, which proves the picture readable and
  // leaves it in the texture cache.
  if (!TextureCache::instance().add_page(page, &error)) return false;
  frames = std::move(parsed);
  return true;
}

void SpriteFrameCache::remove_sprite_frames_from_file(const std::string& plist) {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // Names since replaced by hand or by another sheet carry a different sheet and stay. Sprites
    // showing a removed frame keep it alive through their own reference.
    if (it->second.sheet == plist) {
      it->second.frame->release();
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
  // Lets the same sheet be loaded again later.
  sheets_.erase(plist);
}

void SpriteFrameCache::add_sprite_frame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // A frame known by an alias too keeps its first name.
  if (frame->picture_name().empty()) frame->set_picture_name(name);
  // Retained before the old entry is released, so adding the same frame again under its name
  // cannot destroy it in between.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    it->second.frame->release();
    it->second = {frame, ""};
  } else {
    frames_.emplace(name, Entry{frame, ""});
  }
}

void SpriteFrameCache::remove_sprite_frame_by_name(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  // The sheet still counts as loaded, so adding it again does not bring this name back unless
  // remove_sprite_frames_from_file is called first.
  it->second.frame->release();
  frames_.erase(it);
}

SpriteFrame* SpriteFrameCache::get_sprite_frame_by_name(const std::string& name) const {
  auto it = frames_.find(name);
  // The pointer is lent without a new reference; a caller that keeps it must retain it.
  return it == frames_.end() ? nullptr : it->second.frame;
}

bool SpriteFrameCache::has_sprite_frame(const std::string& name) const { return frames_.count(name) != 0; }

bool SpriteFrameCache::is_sheet_loaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

std::vector<std::string> SpriteFrameCache::frame_names() const {
  std::vector<std::string> names;
  for (const auto& entry : frames_) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

void SpriteFrameCache::remove_all() {
  std::unordered_map<std::string, Entry> old;
  // Emptied before any release, so code run by a frame's destruction would find a consistent,
  // empty cache.
  old.swap(frames_);
  sheets_.clear();
  for (auto& entry : old) entry.second.frame->release();
}

}  // namespace engine
