/*
 * Loads sprite sheets in order and ends the run at the first that fails. While a sheet loads, the
 * engine's log messages are caught, so that the reason can be printed in the same line as the
 * sheet's name.
 */
#include "state/needed_sheets.h"

#include <cstdio>
#include <string>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

const char* const g_szStartSheets[6] = {"gfx/dice.plist",      "gfx/objects.plist", "gfx/comm_result.plist",
                                        "gfx/etc_popup.plist", "gfx/shop.plist",    "gfx/spin.plist"};

bool load_needed_sheets(const char* const* sheets, int count) {
  for (int i = 0; i < count; ++i) {
    // The engine's reason for a refusal goes into the one line said here.
    std::string reason;
    engine::LogSink before = engine::set_log_sink([&reason](const std::string& message) {
      if (reason.empty()) reason = message;
    });
    const bool loaded = engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheets[i]);
    // The earlier sink must go back on success and on failure alike, before this pass ends: the
    // temporary one writes to `reason`, which lives only that long.
    engine::set_log_sink(std::move(before));
    if (loaded) continue;
    std::fprintf(stderr, "tessolvane: the game cannot go on without the sprite sheet %s from %s%s%s\n", sheets[i],
                 engine::FileUtils::instance().assets_root().c_str(), reason.empty() ? "" : " (",
                 reason.empty() ? "" : (reason + ")").c_str());
    engine::Director::instance().end_with_failure();
    return false;
  }
  return true;
}
