// Whether SDL's video subsystem reached a real display. SDL falls back to its
// "offscreen" or "dummy" drivers when nothing else works; a window there is
// invisible, so it only counts when SDL_VIDEODRIVER asked for it.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

// Without DISPLAY, WAYLAND_DISPLAY or an explicit SDL_VIDEODRIVER there is
// nothing to open a window on; asking SDL anyway only prints driver noise.
inline bool display_configured() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

inline bool sdl_video_shows_windows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested && std::strstr(requested, driver) != nullptr;
}

}  // namespace engine
