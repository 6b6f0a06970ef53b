/*
 * Carries the window's geometry and full-screen flag between the backend and the stored settings,
 * with one function for each direction. Both use the same five keys, and the stored width doubles
 * as the sign that a state was saved.
 */
#include "platform/desktop/window_state.h"

#include "engine/sdl/sdl_backend.h"
#include "engine/user_default.h"

namespace {
// These names are the stored format: changing one loses the value kept by earlier runs.
constexpr const char* kX = "DESKTOP_WINDOW_X";
constexpr const char* kY = "DESKTOP_WINDOW_Y";
constexpr const char* kWidth = "DESKTOP_WINDOW_WIDTH";
constexpr const char* kHeight = "DESKTOP_WINDOW_HEIGHT";
constexpr const char* kFullscreen = "DESKTOP_WINDOW_FULLSCREEN";
// Smaller than this is taken as a broken setting, not a choice.
constexpr int kSmallest = 120;
}  // namespace

void restore_window_state(engine::SdlBackend& window) {
  auto& settings = engine::UserDefault::instance();
  if (!settings.has_key(kWidth)) return;
  engine::SdlBackend::WindowPlace place;
  place.x = settings.get_integer_for_key(kX, 0);
  place.y = settings.get_integer_for_key(kY, 0);
  place.width = settings.get_integer_for_key(kWidth, 0);
  place.height = settings.get_integer_for_key(kHeight, 0);
  // Both sides must lie within 120 to 16384. A stored 100 by 800 is ignored as a whole, position
  // included, and the window stays as it was.
  if (place.width >= kSmallest && place.height >= kSmallest && place.width <= 16384 && place.height <= 16384)
    window.set_window_place(place);
  // Tested apart from the size, so full screen comes back even when the stored size was refused.
  if (settings.get_bool_for_key(kFullscreen, false)) window.set_fullscreen(true);
}

void save_window_state(const engine::SdlBackend& window) {
  // Without a window there is nothing to measure, and the values from an earlier run are kept.
  if (!window.has_window()) return;
  const engine::SdlBackend::WindowPlace place = window.window_place();
  auto& settings = engine::UserDefault::instance();
  settings.set_integer_for_key(kX, place.x);
  settings.set_integer_for_key(kY, place.y);
  settings.set_integer_for_key(kWidth, place.width);
  settings.set_integer_for_key(kHeight, place.height);
  settings.set_bool_for_key(kFullscreen, window.is_fullscreen());
  settings.flush();
}
