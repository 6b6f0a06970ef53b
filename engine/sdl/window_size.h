// The default window for the desktop build: a phone-shaped (9:16) window that
// fits the current display.
#pragma once

namespace engine {

struct WindowSize {
  int width = 450;
  int height = 800;
};

// 80% of the usable display height at 9:16 (narrower when the display is
// narrow); 450 x 800 when there is no display to ask.
WindowSize phone_window_size();

// The same rule for a known usable display area.
WindowSize phone_window_size_for_display(int display_width, int display_height);

}  // namespace engine
