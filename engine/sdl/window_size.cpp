#include "engine/sdl/window_size.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/video_driver.h"

namespace engine {

WindowSize phone_window_size_for_display(int display_width, int display_height) {
  if (display_width <= 0 || display_height <= 0) return {};
  int height = display_height * 8 / 10;
  int width = height * 9 / 16;
  int max_width = display_width * 9 / 10;
  if (width > max_width) {
    width = max_width;
    height = width * 16 / 9;
  }
  width = std::max(90, width);
  height = std::max(160, height);
  return {width, height};
}

WindowSize phone_window_size() {
  if (!display_configured() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  SDL_Rect usable{0, 0, 0, 0};
  WindowSize size;
  if (!sdl_video_shows_windows()) {
    // An invisible stand-in display says nothing about the player's screen.
  } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    size = phone_window_size_for_display(usable.w, usable.h);
  } else {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) size = phone_window_size_for_display(mode.w, mode.h);
  }
  // The window opens right after: the video subsystem stays up for it rather
  // than connecting to the display a second time.
  return size;
}

}  // namespace engine
