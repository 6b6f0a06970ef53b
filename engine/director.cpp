/*
 * Runs the game in fixed steps: step_frame brings in a pending scene, delivers the queued input,
 * updates the scheduler, draws if needed, drains the autorelease pool and moves the clock on.
 * Replacement scenes and input are queued, so they take effect at the start of a step and not in
 * its middle. fast_forward runs further updates without input or drawing, while pass_quiet_frames
 * and skip_quiet_frames jump over frames the scheduler reports as quiet. reset returns the shared
 * instance to its defaults between runs.
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/headless_backend.h"
#include "engine/ref.h"
#include "engine/screen_fit.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Director& Director::instance() {
  // Never destroyed: node destructors running at exit still reach the scheduler.
  static Director* director = new Director;
  return *director;
}

Director::Director() : headless_(std::make_unique<HeadlessBackend>()) {}

void Director::set_backend(Backend* backend) {
  // Setting the same backend again must not empty the texture cache.
  if (backend == backend_) return;
  backend_ = backend;
  // Textures belong to the backend that made them.
  TextureCache::instance().remove_all();
}

Backend& Director::backend() { return backend_ ? *backend_ : *headless_; }

HeadlessBackend& Director::headless_backend() { return *headless_; }

// --- scenes -----------------------------------------------------------------------

void Director::run_with_scene(Scene* scene) {
  if (!scene) return;
  // With a scene running or pending the change is deferred. replace_scene calls back here only
  // when there is neither, so the two cannot call each other for ever.
  if (running_scene_ || next_scene_) {
    replace_scene(scene);
    return;
  }
  // This reference belongs to the director; apply_next_scene or reset releases it.
  scene->retain();
  running_scene_ = scene;
  scene->on_enter();
}

void Director::replace_scene(Scene* scene) {
  if (!scene) return;
  if (!running_scene_ && !next_scene_) {
    run_with_scene(scene);
    return;
  }
  // Retained before the pending scene is released, so asking for the same scene twice cannot
  // destroy it in between.
  scene->retain();
  if (next_scene_) next_scene_->release();
  next_scene_ = scene;
}

void Director::apply_next_scene() {
  if (!next_scene_) return;
  Scene* old = running_scene_;
  // Both pointers are settled before any callback runs, so a replace_scene made in on_exit or
  // on_enter is kept as the next pending scene.
  running_scene_ = next_scene_;
  next_scene_ = nullptr;
  if (old) {
    if (old->is_running()) old->on_exit();
    old->cleanup();
    old->release();
    // The old scene's pictures go with it; the new one decodes its own as it draws them.
    TextureCache::instance().remove_all();
  }
  running_scene_->on_enter();
}

// --- sizes and coordinates -----------------------------------------------------------

Size Director::visible_size() const { return design_size_; }

Vec2 Director::visible_origin() const { return {0, 0}; }

Size Director::win_size() const { return design_size_; }

void Director::set_design_resolution_size(float width, float height, ResolutionPolicy policy) {
  // A size that is not positive leaves the old one in place, which keeps zero out of the
  // coordinate conversion; the policy is stored either way.
  if (width > 0 && height > 0) design_size_ = {width, height};
  policy_ = policy;
}

void Director::set_frame_size(float width, float height) {
  backend().set_window_size(static_cast<int>(width), static_cast<int>(height));
}

Size Director::frame_size() const {
  const Backend& b = backend_ ? *backend_ : *headless_;
  return {static_cast<float>(b.output_width()), static_cast<float>(b.output_height())};
}

bool Director::has_view() const { return backend_ && backend_->has_window(); }

Vec2 Director::convert_to_design(Vec2 window_pixels) const {
  Size frame = frame_size();
  if (frame.width <= 0 || frame.height <= 0) return window_pixels;
  // Exact fit onto the phone's screen, which keeps the design's shape inside
  // a window of any other; window y grows downwards.
  const Rect screen = fitted_screen(design_size_.width, design_size_.height, static_cast<int>(frame.width),
                                    static_cast<int>(frame.height));
  if (screen.width <= 0 || screen.height <= 0) return window_pixels;
  // If the screen fills a 360 x 640 window and the design is 720 x 1280, pixel (90, 160) becomes x
  // = 90 * 720 / 360 = 180 and y = (640 - 160) * 1280 / 640 = 960.
  return {(window_pixels.x - screen.x) * design_size_.width / screen.width,
          (screen.y + screen.height - window_pixels.y) * design_size_.height / screen.height};
}

// --- input ------------------------------------------------------------------------------

void Director::queue_input(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::pointer_down:
    case InputEvent::Type::pointer_move:
    case InputEvent::Type::pointer_up:
    case InputEvent::Type::key_down:
    case InputEvent::Type::key_up:
    case InputEvent::Type::wheel:
      input_queue_.push_back(event);
      break;
    default:
      break;
  }
}

void Director::dispatch_input(const InputEvent& event) {
  // Converted on delivery, so the window size of this moment counts, not the one when the event
  // was queued.
  Vec2 design = convert_to_design({event.x, event.y});
  switch (event.type) {
    case InputEvent::Type::pointer_down:
      dispatcher_.dispatch_touch_began(design);
      break;
    case InputEvent::Type::pointer_move:
      dispatcher_.dispatch_touch_moved(design);
      break;
    case InputEvent::Type::pointer_up:
      dispatcher_.dispatch_touch_ended(design);
      break;
    case InputEvent::Type::key_down:
      dispatcher_.dispatch_key(event.key, true);
      break;
    case InputEvent::Type::key_up:
      dispatcher_.dispatch_key(event.key, false);
      break;
    case InputEvent::Type::wheel:
      dispatcher_.dispatch_wheel(design, event.wheel);
      break;
    default:
      break;
  }
}

// --- the frame --------------------------------------------------------------------------

void Director::step_frame() {
  if (animation_stopped_) return;
  std::unique_lock<std::recursive_mutex> frame_guard;
  // Held to the end of the step, fast-forwarded frames included. The mutex is recursive, so code
  // called from the step may lock it again on this thread.
  if (frame_lock_) frame_guard = std::unique_lock<std::recursive_mutex>(*frame_lock_);
  // Read before apply_next_scene clears the pointer; the frame of a scene change must not count as
  // calm.
  const bool scene_changed = next_scene_ != nullptr;
  apply_next_scene();
  std::vector<InputEvent> input;
  // The queue is emptied first, so input queued by a handler waits for the next step and cannot
  // disturb the loop.
  input.swap(input_queue_);
  for (const InputEvent& event : input) dispatch_input(event);
  if (!paused_) scheduler_.update(kFrameSeconds);
  // Headless, nothing sees a frame: no traversal and no quads, unless a test watches the draws.
  if (render_enabled_ && (backend_ || headless_->is_drawing())) {
    const bool calm = lazy_drawing_ && !scene_changed && input.empty() && scheduler_.only_endless_work();
    calm_frames_ = calm ? calm_frames_ + 1 : 0;
    ++frames_since_draw_;
    // Drawing thins out only after kCalmFrames calm frames in a row. Were kCalmDrawFrames 6, five
    // frames would then go undrawn and the sixth be drawn.
    if (force_draw_ || calm_frames_ < kCalmFrames || frames_since_draw_ >= kCalmDrawFrames) {
      force_draw_ = false;
      frames_since_draw_ = 0;
      render();
    }
  }
  // Drained after input, updates and drawing, so an object autoreleased during the step lives
  // until all of them are done.
  drain_autorelease_pool();
  clock::advance(kFrameSeconds);
  ++frame_count_;
  if (fast_forward_) run_fast_forward();
}

void Director::fast_forward(std::function<bool()> keep_going, int max_frames) {
  // A request made while one is running is dropped, so fast-forwarding never nests. Otherwise it
  // is only stored, and step_frame runs it after its own frame is complete.
  if (fast_forwarding_) return;
  fast_forward_ = std::move(keep_going);
  fast_forward_frames_ = max_frames;
}

void Director::run_fast_forward() {
  // Taken out of the member first, so that one request runs once.
  const std::function<bool()> keep_going = std::move(fast_forward_);
  fast_forward_ = nullptr;
  fast_forwarding_ = true;
  AudioEngine& audio = AudioEngine::instance();
  const bool was_muted = audio.effects_muted();
  audio.set_effects_muted(true);
  // keep_going is asked last, so it is not called once the limit is reached or the game is stopped
  // or paused.
  for (int i = 0; i < fast_forward_frames_ && !animation_stopped_ && !paused_ && keep_going(); ++i) {
    apply_next_scene();
    scheduler_.update(kFrameSeconds);
    drain_autorelease_pool();
    clock::advance(kFrameSeconds);
    ++frame_count_;
  }
  audio.set_effects_muted(was_muted);
  fast_forwarding_ = false;
}

int64_t Director::quiet_frames_ahead(int64_t limit, bool visible) const {
  if (limit <= 0 || animation_stopped_ || paused_ || next_scene_ || !input_queue_.empty()) return 0;
  if (visible && !scheduler_.only_endless_work()) return 0;
  // The cap of 1 << 20, or 1048576, makes the count fit an int whatever the limit.
  return scheduler_.quiet_steps(static_cast<int>(std::min<int64_t>(limit, 1 << 20)), kFrameSeconds);
}

int64_t Director::pass_quiet_frames(int64_t frames) {
  // Asked again here, so the count returned may be lower than the one requested; callers must go
  // by the result.
  const int64_t steps = quiet_frames_ahead(frames, true);
  if (steps <= 0) return 0;
  std::unique_lock<std::recursive_mutex> frame_guard;
  if (frame_lock_) frame_guard = std::unique_lock<std::recursive_mutex>(*frame_lock_);
  scheduler_.pass_quiet_steps(static_cast<int>(steps), kFrameSeconds);
  // One call per frame, not a single large step, so the floating-point sum comes out as it would
  // with stepped frames.
  for (int64_t i = 0; i < steps; ++i) clock::advance(kFrameSeconds);
  frame_count_ += steps;
  return steps;
}

int64_t Director::skip_quiet_frames(int64_t limit) {
  if (limit <= 0 || animation_stopped_ || paused_ || next_scene_ || !input_queue_.empty()) return 0;
  // Refused whenever step_frame could draw. In return, unlike pass_quiet_frames, it does not need
  // the scheduler to hold only endless work.
  if (render_enabled_ && (backend_ || headless_->is_drawing())) return 0;
  const int steps = scheduler_.quiet_steps(static_cast<int>(std::min<int64_t>(limit, 1 << 20)), kFrameSeconds);
  if (steps <= 0) return 0;
  std::unique_lock<std::recursive_mutex> frame_guard;
  if (frame_lock_) frame_guard = std::unique_lock<std::recursive_mutex>(*frame_lock_);
  scheduler_.pass_quiet_steps(steps, kFrameSeconds);
  for (int i = 0; i < steps; ++i) clock::advance(kFrameSeconds);
  frame_count_ += steps;
  return steps;
}

void Director::render() {
  Backend& b = backend();
  b.begin_frame(design_size_.width, design_size_.height);
  if (running_scene_) running_scene_->visit(b, Affine{}, 255, Color3B{});
  b.end_frame();
}

void Director::drain_autorelease_pool() { AutoreleasePool::instance().drain(); }

void Director::reset() {
  if (Scene* old = running_scene_) {
    // Cleared before the callbacks, so code they reach no longer finds this scene running.
    running_scene_ = nullptr;
    if (old->is_running()) old->on_exit();
    old->cleanup();
    old->release();
  }
  if (Scene* pending = next_scene_) {
    next_scene_ = nullptr;
    // A pending scene was never entered by the director, so it gets cleanup without on_exit.
    pending->cleanup();
    pending->release();
  }
  input_queue_.clear();
  frame_lock_ = nullptr;
  drain_autorelease_pool();
  scheduler_.remove_all();
  dispatcher_.remove_all_event_listeners();
  dispatcher_.set_enabled(true);
  SpriteFrameCache::instance().remove_all();
  // A second drain, for objects autoreleased while the scheduler, dispatcher and frame cache were
  // being emptied.
  drain_autorelease_pool();
  backend_ = nullptr;
  TextureCache::instance().remove_all();
  TextureCache::instance().forget_headers();
  headless_ = std::make_unique<HeadlessBackend>();
  shows_decoration_ = true;
  design_size_ = {kDesignWidth, kDesignHeight};
  policy_ = ResolutionPolicy::exact_fit;
  view_title_.clear();
  animation_interval_ = 1.0 / 60;
  display_stats_ = false;
  render_enabled_ = true;
  fast_forward_ = nullptr;
  fast_forwarding_ = false;
  paused_ = false;
  animation_stopped_ = false;
  ended_ = false;
  failed_ = false;
  frame_count_ = 0;
  lazy_drawing_ = false;
  force_draw_ = false;
  calm_frames_ = 0;
  frames_since_draw_ = 0;
}

}  // namespace engine
