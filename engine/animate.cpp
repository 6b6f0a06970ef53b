// Frame animations: Animation (the frames and their timing) and Animate (the
// action that shows them on a sprite).
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace engine {

// Holds a reference-counted list of sprite frames with their timing, and plays it on a sprite as
// an interval action. Starting the action saves the sprite's current frame, updates turn elapsed
// progress into a frame, and stopping may put the saved frame back. The action retains the
// animation it plays, and clones share that animation.
Animation* Animation::create() { return finish_create(new Animation, true); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay_per_frame, unsigned loops) {
  Animation* animation = new Animation;
  for (SpriteFrame* frame : frames) animation->add_sprite_frame(frame);
  animation->delay_ = delay_per_frame;
  animation->loops_ = loops;
  return finish_create(animation, true);
}

Animation::~Animation() {
  for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::add_sprite_frame(SpriteFrame* frame) {
  if (!frame) return;
  // Takes one reference per list entry, so a frame added twice is released twice by the
  // destructor.
  frame->retain();
  frames_.push_back(frame);
}

bool Animation::add_sprite_frame_with_name(const std::string& frame_name) {
  SpriteFrame* frame = SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  add_sprite_frame(frame);
  return frame != nullptr;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->duration()), animation_(animation) {
  animation_->retain();
}

Animate::~Animate() {
  animation_->release();
  if (original_) original_->release();
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  return finish_create(new Animate(animation), true);
}

Animate* Animate::clone() const { return create(animation_); }

void Animate::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  shown_ = -1;
  // A restarted action may still hold the frame saved by its previous run, because stop() does not
  // release it.
  if (original_) original_->release();
  original_ = nullptr;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) {
    original_ = sprite->sprite_frame();
    if (original_) original_->retain();
  }
}

void Animate::stop() {
  // Must run before the base stop(), while target() is still the one being animated.
  if (animation_->restore_original_frame() && original_) {
    if (auto* sprite = dynamic_cast<Sprite*>(target())) sprite->set_sprite_frame(original_);
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target());
  const auto& frames = animation_->frames();
  if (!sprite || frames.empty()) return;
  // Counts frames over all loops, with 0 loops played as one. Four frames and two loops give 8
  // units; t = 0.5 gives index 4, which wraps to frame 0 of the second pass, and t = 1 gives 7,
  // the last frame.
  long units = static_cast<long>(frames.size()) * std::max(1L, static_cast<long>(animation_->loops()));
  // Frame i is shown from i * delay on; the slack absorbs float rounding on
  // exact frame boundaries.
  long index = t >= 1 ? units - 1 : static_cast<long>(std::floor(static_cast<double>(t) * units + 1e-4));
  index = std::clamp(index, 0L, units - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite->set_sprite_frame(frames[static_cast<std::size_t>(index) % frames.size()]);
}

}  // namespace engine
