// Sequence, Spawn, Repeat and RepeatForever.
//
// Containers work from the elapsed time they are given: every part whose end
// lies at or before that time is completed (update(1), then stop) in order
// before the current part gets its fraction, which is how left-over time flows
// into the next part and why a long step still fires every instant part once.
// After each part they check whether the action was stopped or the target
// stopped advancing (a callback removed the node) and then do nothing more.
#include <algorithm>
#include <limits>

#include "engine/actions.h"
#include "engine/scheduler.h"

namespace engine {
namespace {

// Stands in for the current time once t reaches 1, so that rounding in a product such as t *
// duration_ can't leave the last part a hair short of its end.
constexpr double kEverything = std::numeric_limits<double>::infinity();
// RepeatForever restarts at most this often in one step (tiny inner durations).
constexpr int kMaxRoundsPerStep = 10000;

float total_duration(const ActionParts& parts) {
  float sum = 0;
  for (FiniteTimeAction* p : parts) sum += p->duration();
  return sum;
}

float longest_duration(const ActionParts& parts) {
  float longest = 0;
  for (FiniteTimeAction* p : parts) longest = std::max(longest, p->duration());
  return longest;
}

// An instant part counts as complete, which also avoids dividing by zero. The clamp catches a time
// that lies below the part's start by less than kTimeEpsilon: the part gets 0 and not a small
// negative fraction.
float fraction(double elapsed, double duration) {
  if (duration <= 0) return 1;
  return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

}  // namespace

// --- ActionParts ------------------------------------------------------------------------

ActionParts::ActionParts(FiniteTimeAction* const* parts, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    FiniteTimeAction* p = parts[i];
    if (!p) continue;
    if (size_ < kInline) {
      inline_[size_] = p;
    } else {
      // The fifth part moves the first four into the vector, because data() must hand out one
      // contiguous array. From then on the inline slots are no longer read.
      if (size_ == kInline) more_.assign(inline_, inline_ + kInline);
      more_.push_back(p);
    }
    ++size_;
  }
}

// --- Sequence ---------------------------------------------------------------------------

Sequence::Sequence(FiniteTimeAction* const* parts, std::size_t count) : ActionInterval(0), parts_(parts, count) {
  duration_ = total_duration(parts_);
  // Balanced by the release in the destructor. A part listed twice is retained twice and released
  // twice.
  for (FiniteTimeAction* p : parts_) p->retain();
}

Sequence::~Sequence() {
  for (FiniteTimeAction* p : parts_) p->release();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
  return finish_create(new Sequence(parts.begin(), parts.size()), true);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
  return finish_create(new Sequence(parts.data(), parts.size()), true);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* p : parts_) copies.push_back(p->clone());
  return create(copies);
}

// Parts are not started here but in update(), when their turn comes, so a "...By" part captures
// the state that the part before it left behind.
void Sequence::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  current_ = 0;
  current_start_ = 0;
  current_started_ = false;
}

void Sequence::stop() {
  // Parts before current_ were stopped as they completed and later ones have not started, so at
  // most one part needs stopping. Clearing the flag also tells an update() still on the call stack
  // that this part has been stopped.
  if (current_started_ && current_ < parts_.size()) parts_[current_]->stop();
  current_started_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  double now = t >= 1 ? kEverything : static_cast<double>(t) * duration_;
  // With parts of 0.2, 0 and 0.3 seconds, t = 0.5 gives now = 0.25. The first two complete, both
  // ending at 0.2, and the third starts and gets 0.05 / 0.3, about 0.17.
  while (current_ < parts_.size()) {
    FiniteTimeAction* part = parts_[current_];
    double start = current_start_;
    if (!current_started_) {
      // Leaves the part unstarted while the time is short of its start, as with a negative t
      // before the first part.
      if (now + kTimeEpsilon < start) return;
      part->start_with_target(target());
      current_started_ = true;
    }
    if (now + kTimeEpsilon >= start + part->duration()) {
      part->update(1);
      // A callback may have stopped the whole sequence (and this part with it).
      if (current_started_) {
        part->stop();
        current_started_ = false;
      }
      // Moves on before the halted check, so that a later update() continues with the next part
      // and doesn't run the completed one again.
      ++current_;
      current_start_ += part->duration();
      if (halted()) return;
    } else {
      part->update(fraction(now - start, part->duration()));
      return;
    }
  }
}

// --- Spawn ------------------------------------------------------------------------------

Spawn::Spawn(FiniteTimeAction* const* parts, std::size_t count) : ActionInterval(0), parts_(parts, count) {
  duration_ = longest_duration(parts_);
  // Parts from index 64 on keep their flags here; part 70 uses entry 6.
  if (parts_.size() > 64) more_finished_.assign(parts_.size() - 64, false);
  for (FiniteTimeAction* p : parts_) p->retain();
}

Spawn::~Spawn() {
  for (FiniteTimeAction* p : parts_) p->release();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
  return finish_create(new Spawn(parts.begin(), parts.size()), true);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
  return finish_create(new Spawn(parts.data(), parts.size()), true);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* p : parts_) copies.push_back(p->clone());
  return create(copies);
}

void Spawn::set_finished(std::size_t i, bool on) {
  if (i >= 64) {
    more_finished_[i - 64] = on;
  } else if (on) {
    // The 64-bit one matters: shifting a plain int by 32 or more is undefined.
    finished_ |= uint64_t{1} << i;
  } else {
    finished_ &= ~(uint64_t{1} << i);
  }
}

// All parts start together, so their start values come from the same moment. Clearing the flags
// lets the spawn run again, for instance as the inner action of a Repeat.
void Spawn::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  finished_ = 0;
  std::fill(more_finished_.begin(), more_finished_.end(), false);
  for (FiniteTimeAction* p : parts_) p->start_with_target(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!finished(i)) {
      // Flagged before the call, so a nested stop() skips this part.
      set_finished(i, true);
      parts_[i]->stop();
    }
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  double now = t >= 1 ? kEverything : static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (finished(i)) continue;
    FiniteTimeAction* part = parts_[i];
    bool ends = now + kTimeEpsilon >= part->duration();
    // Flagged before update(1): if a callback in there stops the whole spawn, stop() passes over
    // this part and the call below stops it, once. With parts of 0.2 and 0.5 seconds at now = 0.3,
    // the first gets 1 and ends, the second gets 0.6.
    if (ends) set_finished(i, true);
    part->update(ends ? 1.0f : fraction(now, part->duration()));
    if (ends) part->stop();
    if (halted()) return;
  }
}

// --- Repeat -----------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* inner, unsigned times)
    : ActionInterval(inner->duration() * static_cast<float>(times)), inner_(inner), times_(times) {
  inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
  // Null has to be turned away here, since the constructor reads the inner duration at once.
  if (!inner) return nullptr;
  return finish_create(new Repeat(inner, times), true);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::start_with_target(Node* target) {
  ActionInterval::start_with_target(target);
  done_count_ = 0;
  inner_started_ = false;
}

void Repeat::stop() {
  if (inner_started_) inner_->stop();
  inner_started_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  double now = t >= 1 ? kEverything : static_cast<double>(t) * duration_;
  double each = inner_->duration();
  // Zero times means no round runs at all. With an inner duration of 0, all remaining rounds
  // complete in a single update unless one of them halts the action.
  while (done_count_ < times_) {
    if (!inner_started_) {
      // Starting anew for each round lets a "...By" inner action build on where the last round
      // ended.
      inner_->start_with_target(target());
      inner_started_ = true;
    }
    // Multiplied out and not summed up, so rounding doesn't pile up over many rounds. For three
    // rounds of 0.4 seconds, t = 0.75 gives now = 0.9: two rounds are complete and the third gets
    // 0.1 / 0.4 = 0.25.
    double round_start = done_count_ * each;
    if (now + kTimeEpsilon >= round_start + each) {
      inner_->update(1);
      if (inner_started_) {
        inner_->stop();
        inner_started_ = false;
      }
      ++done_count_;
      if (halted()) return;
    } else {
      inner_->update(fraction(now - round_start, each));
      return;
    }
  }
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* inner) : inner_(inner) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

RepeatForever* RepeatForever::create(ActionInterval* inner) {
  if (!inner) return nullptr;
  return finish_create(new RepeatForever(inner), true);
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::start_with_target(Node* target) {
  Action::start_with_target(target);
  inner_->start_with_target(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// Drives the inner action through step() and not update(), as an endless loop has no total
// duration to take a fraction of.
void RepeatForever::step(float dt) {
  // A round that completed just before the target was halted restarts now.
  if (inner_->is_done()) inner_->start_with_target(target());
  inner_->step(dt);
  // halted() is asked first because a stopped action has forgotten its target, and a restart would
  // have nothing to bind to.
  for (int rounds = 0; !halted() && inner_->is_done(); ++rounds) {
    // Taken from the finished round before the restart: 0.6 elapsed of 0.25 leaves 0.35 for the
    // next round.
    double over = std::max(0.0, inner_->elapsed() - inner_->duration());
    // Restarting ahead of the break leaves the inner action ready for the next frame; at the round
    // limit the time still left over is dropped.
    inner_->start_with_target(target());
    // A zero-length round runs once per frame.
    if (inner_->duration() <= 0 || rounds >= kMaxRoundsPerStep) break;
    inner_->step(static_cast<float>(over));
  }
}

}  // namespace engine
