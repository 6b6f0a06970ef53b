// The frame loop: scenes, the fixed step, input, rendering and the
// application run loop.
//
// One frame (step_frame) is exactly kFrameSeconds of game time:
//   1. a scene replacement asked for earlier takes effect,
//   2. queued input is converted to design coordinates and dispatched,
//   3. the scheduler runs (unless paused),
//   4. the running scene is drawn (unless rendering is turned off; headless,
//      only when the built-in backend is asked to draw),
//   5. nodes removed during the frame are released and the autorelease pool drains,
//   6. the simulated clock (when fixed) advances by one step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/scheduler.h"

namespace engine {

class HeadlessBackend;

enum class ResolutionPolicy { exact_fit, no_border, show_all, fixed_width, fixed_height, none };

class Director {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;
  static constexpr float kDesignWidth = 720;
  static constexpr float kDesignHeight = 1280;

  static Director& instance();

  // Not owned; null selects the built-in headless backend. Textures of the old
  // backend are dropped from the caches.
  void set_backend(Backend* backend);
  Backend& backend();
  HeadlessBackend& headless_backend();

  // First scene: entered at once. Later calls behave like replace_scene.
  void run_with_scene(Scene* scene);
  // Takes effect at the start of the next frame: the old scene exits and is released then.
  void replace_scene(Scene* scene);
  Scene* running_scene() const { return running_scene_; }
  Scene* next_scene() const { return next_scene_; }

  Size visible_size() const;
  Vec2 visible_origin() const;
  Size win_size() const;
  // Every policy maps like exact_fit: the design area stretched over the output.
  void set_design_resolution_size(float width, float height, ResolutionPolicy policy);
  Size design_resolution_size() const { return design_size_; }
  ResolutionPolicy resolution_policy() const { return policy_; }
  // Asks the backend for an output of this size (window size).
  void set_frame_size(float width, float height);
  // The backend's output size in pixels.
  Size frame_size() const;
  // True when the backend shows a window.
  bool has_view() const;
  void set_view_title(std::string title) { view_title_ = std::move(title); }
  const std::string& view_title() const { return view_title_; }
  // Window pixels (origin top-left) to design coordinates.
  Vec2 convert_to_design(Vec2 window_pixels) const;

  // Off in headless tools that want only the outcome of a play: effects that
  // only show something and change nothing when they end (a burst, floating
  // points) are then not made at all. On by default and after reset().
  void set_shows_decoration(bool on) { shows_decoration_ = on; }
  bool shows_decoration() const { return shows_decoration_; }

  // Kept for the familiar API; the step is always kFrameSeconds.
  void set_animation_interval(double seconds) { animation_interval_ = seconds; }
  double animation_interval() const { return animation_interval_; }
  void set_display_stats(bool on) { display_stats_ = on; }
  bool is_display_stats() const { return display_stats_; }
  // Lazy drawing (the window): once nothing but decoration has moved for a
  // second (no input, no scene change, only endless loops running), frames
  // are drawn only every kCalmDrawFrames; the logic still steps every frame.
  static constexpr int kCalmFrames = 60;
  static constexpr int kCalmDrawFrames = 60;
  void set_lazy_drawing(bool on) { lazy_drawing_ = on; }
  bool is_calm() const { return lazy_drawing_ && calm_frames_ >= kCalmFrames; }
  // The next frame is drawn whatever lazy drawing would do (a screenshot).
  void force_next_draw() { force_draw_ = true; }
  // Frames from now in which nothing can happen (see skip_quiet_frames),
  // at most `limit`; with `visible`, an update target that plays an animation
  // once is never quiet, since it moves on screen.
  int64_t quiet_frames_ahead(int64_t limit, bool visible) const;
  // Like skip_quiet_frames, in a window: nothing drawn moves in those frames.
  int64_t pass_quiet_frames(int64_t frames);
  // Turns drawing off (tools stepping many frames); input and logic are unaffected.
  void set_render_enabled(bool on) { render_enabled_ = on; }
  bool is_render_enabled() const { return render_enabled_; }

  // Paused: scheduler and actions frozen; input and drawing continue.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool is_paused() const { return paused_; }
  // Stopped: step_frame does nothing at all.
  void stop_animation() { animation_stopped_ = true; }
  void start_animation() { animation_stopped_ = false; }
  bool is_animation_stopped() const { return animation_stopped_; }
  void end() { ended_ = true; }
  bool has_ended() const { return ended_; }
  // Ends the run because the game cannot go on (a needed asset is missing);
  // the application then exits with a failure status.
  void end_with_failure() { ended_ = failed_ = true; }
  bool has_failed() const { return failed_; }

  // Window input for the next frame (pointer, key); other event types are ignored here.
  void queue_input(const InputEvent& event);
  // Converts and dispatches one window input event now.
  void dispatch_input(const InputEvent& event);

  void step_frame();
  // Headless tools: passes at once, at most `limit`, the frames from now in
  // which nothing can happen (no input or scene change waits, no action runs,
  // no timer is due, every per-frame update is only counting time), leaving
  // everything as stepping them one by one would; returns how many. Zero
  // whenever frames are drawn.
  int64_t skip_quiet_frames(int64_t limit);
  int64_t frame_count() const { return frame_count_; }
  // Right after the frame being stepped, more frames run at once without being
  // drawn and with the effects' sounds held back, while keep_going answers
  // true (at most max_frames): what would play over the next seconds plays
  // now, step for step as it would have, input waiting for the next frame.
  void fast_forward(std::function<bool()> keep_going, int max_frames);
  bool is_fast_forwarding() const { return fast_forwarding_; }
  // A lock held for the whole of every stepped frame, so writers on other
  // threads land between frames. Not owned; null = none.
  void set_frame_lock(std::recursive_mutex* lock) { frame_lock_ = lock; }

  EventDispatcher& event_dispatcher() { return dispatcher_; }
  Scheduler& scheduler() { return scheduler_; }

  void drain_autorelease_pool();
  // Back to a fresh state: no scene, listeners, timers, cached frames or
  // textures, headless backend, frame count 0, not paused / stopped / ended.
  void reset();

 private:
  Director();
  void apply_next_scene();
  void render();
  void run_fast_forward();

  Backend* backend_ = nullptr;
  std::unique_ptr<HeadlessBackend> headless_;
  bool shows_decoration_ = true;
  Scene* running_scene_ = nullptr;
  Scene* next_scene_ = nullptr;
  Scheduler scheduler_;
  EventDispatcher dispatcher_;
  std::vector<InputEvent> input_queue_;
  Size design_size_{kDesignWidth, kDesignHeight};
  ResolutionPolicy policy_ = ResolutionPolicy::exact_fit;
  std::string view_title_;
  double animation_interval_ = 1.0 / 60;
  bool display_stats_ = false;
  bool render_enabled_ = true;
  bool paused_ = false;
  bool animation_stopped_ = false;
  bool ended_ = false;
  bool failed_ = false;
  int64_t frame_count_ = 0;
  bool lazy_drawing_ = false;
  bool force_draw_ = false;
  int calm_frames_ = 0;
  int frames_since_draw_ = 0;
  std::function<bool()> fast_forward_;
  int fast_forward_frames_ = 0;
  bool fast_forwarding_ = false;
  std::recursive_mutex* frame_lock_ = nullptr;
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void init_gl_context_attrs() {}
  virtual bool application_did_finish_launching() = 0;
  virtual void application_did_enter_background() = 0;
  virtual void application_will_enter_foreground() = 0;
  virtual void application_screen_size_changed(int width, int height) = 0;
  virtual void application_will_terminate() {}
};

struct RunOptions {
  // Loop iterations before stopping; -1: until Director::end().
  int64_t max_frames = -1;
  // Written after the last frame when not empty.
  std::string screenshot_path;
};

// Runs the application loop on the backend (null: headless). Returns 0, or
// non-zero when launching fails or the screenshot cannot be written.
int run_application(ApplicationDelegate& delegate, Backend* backend, const RunOptions& options = {});

}  // namespace engine
