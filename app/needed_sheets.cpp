/*
 * Loads sprite sheets in list order and stops at the first that fails, reporting it and telling
 * the director to end with failure.
 */
#include "app/needed_sheets.h"

#include <cstdio>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"

bool load_needed_sheets(const char* const* sheets, int count) {
  for (int i = 0; i < count; ++i) {
    if (engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheets[i])) continue;
    std::fprintf(stderr, "tessolvane: the sprite sheet %s in %s is missing or unreadable\n", sheets[i],
                 engine::FileUtils::instance().assets_root().c_str());
    engine::Director::instance().end_with_failure();
    return false;
  }
  // Also reached with a count of 0, when nothing is loaded.
  return true;
}
