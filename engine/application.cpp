// The application loop shared by the window binary and the headless tools.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/director.h"
#include "engine/user_default.h"

namespace engine {

int run_application(ApplicationDelegate& delegate, Backend* backend, const RunOptions& options) {
  Director& director = Director::instance();
  director.set_backend(backend);
  delegate.init_gl_context_attrs();
  int result = 0;
  if (!delegate.application_did_finish_launching()) {
    std::fprintf(stderr, "engine: the application did not finish launching\n");
    result = 1;
  }
  std::vector<InputEvent> events;
  const bool windowed = director.backend().has_window();
  director.set_lazy_drawing(windowed);
  for (int64_t frame = 0;
       result == 0 && !director.has_ended() && (options.max_frames < 0 || frame < options.max_frames); ++frame) {
    events.clear();
    director.backend().poll_events(events);
    for (const InputEvent& event : events) {
      switch (event.type) {
        case InputEvent::Type::resize:
          delegate.application_screen_size_changed(event.width, event.height);
          break;
        case InputEvent::Type::quit:
          director.end();
          break;
        case InputEvent::Type::background:
          delegate.application_did_enter_background();
          break;
        case InputEvent::Type::foreground:
          delegate.application_will_enter_foreground();
          break;
        default:
          // Taps made while the game is stopped in the background are dropped.
          if (!director.is_animation_stopped()) director.queue_input(event);
          break;
      }
    }
    if (director.has_ended()) break;
    if (director.is_animation_stopped() && director.backend().has_window()) {
      // In the background nothing moves: sleep until the window hears something.
      director.backend().wait_for_events(250);
      continue;
    }
    if (options.max_frames >= 0 && frame == options.max_frames - 1) director.force_next_draw();
    director.step_frame();
    if (windowed && director.is_calm()) {
      // Nothing but decoration moves: sleep until input, or until the next
      // frame that has something to do or to draw, then pass the frames slept.
      int64_t quiet = director.quiet_frames_ahead(Director::kCalmDrawFrames - 1, true);
      if (options.max_frames >= 0) quiet = std::min<int64_t>(quiet, options.max_frames - 1 - frame);
      if (quiet > 0) {
        const auto start = std::chrono::steady_clock::now();
        director.backend().wait_for_events(static_cast<int>(quiet * 1000 / 60));
        const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto frames = std::min<int64_t>(quiet, static_cast<int64_t>(slept / Director::kFrameSeconds));
        frame += director.pass_quiet_frames(frames);
      }
    }
    director.backend().wait_next_frame();
  }
  if (director.has_failed()) result = 1;  // the game has said why
  std::string why;
  if (result == 0 && !options.screenshot_path.empty() &&
      !director.backend().save_screenshot(options.screenshot_path, &why)) {
    std::fprintf(stderr, "engine: could not write the screenshot %s\n", why.c_str());
    result = 1;
  }
  delegate.application_will_terminate();
  if (UserDefault::instance().has_unsaved_changes()) UserDefault::instance().flush();
  director.reset();
  return result;
}

}  // namespace engine
