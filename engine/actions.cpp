/*
 * Binds actions to a target and turns elapsed seconds into the fraction their effects use.
 * start_with_target comes first and resets progress; each step then adds time and calls the
 * virtual update until is_done, and stop forgets the target. Instant actions ignore the fraction
 * and act on any update, so containers fire them with update(1) and never call their step. Cloning
 * copies the settings but not the progress.
 */
#include "engine/actions.h"

#include "engine/node.h"
#include "engine/scheduler.h"

namespace engine {

// --- base classes -----------------------------------------------------------------

void Action::start_with_target(Node* target) {
  target_ = target;
  original_target_ = target;
  stopped_ = false;
}

void Action::stop() {
  target_ = nullptr;
  stopped_ = true;
}

void Action::update(float) {}

bool Action::halted() const { return stopped_ || !target_ || target_->is_paused(); }

void ActionInterval::start_with_target(Node* target) {
  FiniteTimeAction::start_with_target(target);
  elapsed_ = 0;
  stepped_ = false;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  stepped_ = true;
  // The final step always lands exactly on t = 1.
  bool last = duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_;
  update(last ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

// Needs at least one step, so that a zero-length action still gets its update(1) before it counts
// as done.
bool ActionInterval::is_done() const { return stepped_ && elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::start_with_target(Node* target) {
  FiniteTimeAction::start_with_target(target);
  done_ = false;
}

void ActionInstant::step(float) {
  // Set before the effect runs, so a callback that starts this action again keeps the fresh done_
  // = false.
  done_ = true;
  update(1);
}

// --- instant actions ----------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> callback) {
  return finish_create(new CallFunc(std::move(callback)), true);
}
CallFunc* CallFunc::clone() const { return create(callback_); }
void CallFunc::update(float) {
  // An empty std::function is skipped, since calling it would throw.
  if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
  return finish_create(new CallFuncN(std::move(callback)), true);
}
CallFuncN* CallFuncN::clone() const { return create(callback_); }
void CallFuncN::update(float) {
  if (callback_) callback_(target());
}

RemoveSelf* RemoveSelf::create() { return finish_create(new RemoveSelf, true); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::update(float) {
  if (Node* node = target()) node->remove_from_parent(true);
}

Show* Show::create() { return finish_create(new Show, true); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
  if (Node* node = target()) node->set_visible(true);
}

Hide* Hide::create() { return finish_create(new Hide, true); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
  if (Node* node = target()) node->set_visible(false);
}

Place* Place::create(Vec2 position) { return finish_create(new Place(position), true); }
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
  if (Node* node = target()) node->set_position(position_);
}

}  // namespace engine
