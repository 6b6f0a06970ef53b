// Named frames of sprite sheets (property-list files describing the frames of
// one picture page).
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads every frame of a sheet (asset name of the .plist, XML or binary).
  // The page picture is metadata/textureFileName relative to the sheet's
  // folder, and is loaded now. False (nothing added, and one message in the
  // engine's log naming the sheet and why) when the sheet is missing, not a
  // property list, has no frames or a malformed one, or its page cannot be
  // loaded. Loading a sheet twice is a no-op that returns true.
  bool add_sprite_frames_with_file(const std::string& plist);
  // Same, with the page picture given as an asset name.
  bool add_sprite_frames_with_file(const std::string& plist, const std::string& texture_file);
  void remove_sprite_frames_from_file(const std::string& plist);

  // What a sheet holds, read as add_sprite_frames_with_file would but added
  // nowhere (designers' tools); false with the reason.
  struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
  };
  static bool check_sheet(const std::string& plist, std::vector<SheetFrame>& frames, std::string& page,
                          std::string& error);
  // Replaces a frame of the same name.
  void add_sprite_frame(SpriteFrame* frame, const std::string& name);
  void remove_sprite_frame_by_name(const std::string& name);
  SpriteFrame* get_sprite_frame_by_name(const std::string& name) const;
  bool has_sprite_frame(const std::string& name) const;
  bool is_sheet_loaded(const std::string& plist) const;
  // In name order.
  std::vector<std::string> frame_names() const;
  void remove_all();

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  struct Entry {
    SpriteFrame* frame;
    std::string sheet;  // empty for frames added by hand
  };
  // Looked up for every sprite made by name.
  std::unordered_map<std::string, Entry> frames_;
  std::set<std::string> sheets_;
};

}  // namespace engine
