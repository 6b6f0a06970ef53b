// Whether a window manager looks after the desktop a window is on. Without
// one, SDL's desktop full screen only believes the window grew; the backend
// then makes it full screen itself (no border, the display's bounds).
#pragma once

struct SDL_Window;

namespace engine {

// True when the window's X11 screen names a running window manager
// (_NET_SUPPORTING_WM_CHECK), and for any other video driver (Wayland,
// others), whose compositor always is one.
bool window_manager_running(SDL_Window* window);

}  // namespace engine
