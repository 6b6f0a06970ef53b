// The window's place, size and full-screen state, kept between runs in the
// stored settings.
#pragma once

namespace engine {
class SdlBackend;
}

// Puts the window where the last run left it (nothing when none was kept).
void restore_window_state(engine::SdlBackend& window);
// Remembers the window as it is now.
void save_window_state(const engine::SdlBackend& window);
