/*
 * Runs the timers and actions of nodes, one pass per frame: update() steps the timers in order of
 * registration, then the actions, and last the timers due at the end of the pass. Removal only
 * marks an entry dead; compact() erases the marked ones when no pass is running, so indexes and
 * timer pointers held by a pass stay valid while callbacks add or remove entries. quiet_steps()
 * and pass_quiet_steps() are used as a pair to skip frames in which time merely accumulates.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/actions.h"
#include "engine/node.h"

namespace engine {

Scheduler::~Scheduler() { remove_all(); }

// Dead entries are passed over, so a key can be taken again while its old timer still awaits
// compact(). Update timers are excluded because they are stored under an empty key.
Scheduler::Timer* Scheduler::find_timer(const Node* target, const std::string& key) {
  for (auto& t : timers_)
    if (!t->dead && !t->is_update && t->target == target && t->key == key) return t.get();
  return nullptr;
}

const Scheduler::Timer* Scheduler::find_timer(const Node* target, const std::string& key) const {
  for (const auto& t : timers_)
    if (!t->dead && !t->is_update && t->target == target && t->key == key) return t.get();
  return nullptr;
}

// The timer may be the one whose callback is running, so it is marked here and destroyed later.
void Scheduler::kill_timer(Timer& timer) {
  timer.dead = true;
  has_dead_ = true;
}

// Marking and counting come before stop(), which may run code that removes the same action again
// or grows actions_. After that call the reference may dangle, so nothing reads it. The list's
// reference to the action is dropped in compact().
void Scheduler::kill_action(Running& running) {
  running.dead = true;
  --running.target->live_actions_;
  has_dead_ = true;
  running.action->stop();
}

void Scheduler::compact() {
  if (updating_ || !has_dead_) return;
  // Cleared first, so that kills made by destructors further down set it again.
  has_dead_ = false;
  // Make the lists consistent before anything is destroyed: a captured object
  // or an action may release a node whose destructor comes back here (with
  // spare lists of its own, since these are taken).
  std::vector<std::unique_ptr<Timer>> dead_timers;
  dead_timers.swap(spare_timers_);
  // Survivors slide down in order: with A, dead B and C, A stays, C moves to slot 1 and the list
  // shrinks to two.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i]->dead)
      dead_timers.push_back(std::move(timers_[i]));
    else if (kept++ != i)
      timers_[kept - 1] = std::move(timers_[i]);
  }
  timers_.resize(kept);
  std::vector<Action*> dead_actions;
  dead_actions.swap(spare_actions_);
  kept = 0;
  for (const Running& r : actions_) {
    if (r.dead)
      dead_actions.push_back(r.action);
    else
      actions_[kept++] = r;
  }
  actions_.resize(kept);
  dead_timers.clear();
  // Balances the retain in add_action().
  for (Action* a : dead_actions) a->release();
  dead_actions.clear();
  // The emptied lists keep their room for the next time.
  if (dead_timers.capacity() > spare_timers_.capacity()) spare_timers_.swap(dead_timers);
  // A nested call may have left its own list here; the roomier one is kept.
  if (dead_actions.capacity() > spare_actions_.capacity()) spare_actions_.swap(dead_actions);
}

// --- timers ---------------------------------------------------------------------

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval) {
  if (Timer* old = find_timer(target, key)) kill_timer(*old);
  // The replacement goes to the end of the list with no time elapsed. A negative interval becomes
  // 0, meaning every frame. The four flags are once, is_update, end_of_pass and dead.
  timers_.push_back(
      std::make_unique<Timer>(Timer{target, key, std::move(callback), std::max(0.0, static_cast<double>(interval)), 0,
                                    false, false, false, false, born_now()}));
  compact();
}

void Scheduler::schedule_once(Node* target, const std::string& key, std::function<void(float)> callback, float delay) {
  if (Timer* old = find_timer(target, key)) kill_timer(*old);
  timers_.push_back(
      std::make_unique<Timer>(Timer{target, key, std::move(callback), std::max(0.0, static_cast<double>(delay)), 0,
                                    true, false, false, false, born_now()}));
  compact();
}

void Scheduler::schedule_at_end_of_pass(Node* target, const std::string& key, std::function<void(float)> callback) {
  if (Timer* old = find_timer(target, key)) kill_timer(*old);
  timers_.push_back(
      std::make_unique<Timer>(Timer{target, key, std::move(callback), 0, 0, true, false, true, false, born_now()}));
  compact();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Timer* t = find_timer(target, key)) kill_timer(*t);
  compact();
}

bool Scheduler::is_scheduled(const Node* target, const std::string& key) const {
  return find_timer(target, key) != nullptr;
}

// A second request keeps the existing timer and its place in the order.
void Scheduler::schedule_update(Node* target) {
  for (const auto& t : timers_)
    if (!t->dead && t->is_update && t->target == target) return;
  timers_.push_back(std::make_unique<Timer>(Timer{target, "", nullptr, 0, 0, false, true, false, false, born_now()}));
}

void Scheduler::unschedule_update(Node* target) {
  for (auto& t : timers_)
    if (!t->dead && t->is_update && t->target == target) kill_timer(*t);
  compact();
}

void Scheduler::unschedule_all_for_target(Node* target) {
  for (auto& t : timers_)
    if (!t->dead && t->target == target) kill_timer(*t);
  compact();
}

// --- actions --------------------------------------------------------------------

void Scheduler::add_action(Action* action, Node* target) {
  if (!action || !target) return;
  action->retain();
  // Listed and counted before it starts, so code run by the start can already find or remove it.
  // The target is not retained.
  actions_.push_back({action, target, false, born_now()});
  ++target->live_actions_;
  action->start_with_target(target);
}

void Scheduler::remove_action(Action* action) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!actions_[i].dead && actions_[i].action == action) {
      kill_action(actions_[i]);
      break;
    }
  }
  compact();
}

void Scheduler::remove_action_by_tag(int tag, Node* target) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!actions_[i].dead && actions_[i].target == target && actions_[i].action->tag() == tag) {
      kill_action(actions_[i]);
      break;
    }
  }
  compact();
}

void Scheduler::remove_all_actions_by_tag(int tag, Node* target) {
  // Indexes, not iterators: stop() runs code that may start new actions.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!actions_[i].dead && actions_[i].target == target && actions_[i].action->tag() == tag) kill_action(actions_[i]);
  compact();
}

void Scheduler::remove_all_actions_from_target(Node* target) {
  // Most nodes that go away run nothing by then: they skip the walk over every running action.
  if (target->live_actions_ > 0)
    for (std::size_t i = 0; i < actions_.size(); ++i)
      if (!actions_[i].dead && actions_[i].target == target) kill_action(actions_[i]);
  compact();
}

Action* Scheduler::get_action_by_tag(int tag, const Node* target) const {
  for (const Running& r : actions_)
    if (!r.dead && r.target == target && r.action->tag() == tag) return r.action;
  return nullptr;
}

std::size_t Scheduler::number_of_running_actions(const Node* target) const {
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [&](const Running& r) { return !r.dead && r.target == target; }));
}

std::size_t Scheduler::number_of_actions() const {
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](const Running& r) { return !r.dead; }));
}

// --- the step ---------------------------------------------------------------------

void Scheduler::update(float dt) {
  // A callback may call update() again; the end-of-pass work and the compaction are left to the
  // outermost call.
  bool outer = !updating_;
  updating_ = true;
  ++pass_;
  // Indexes and a re-read after every call: callbacks may grow both lists.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || t->end_of_pass || (t->target && t->target->is_paused())) continue;
    bool fresh = t->born == pass_;
    // Registered by this pass: only a one-shot timer that is already due runs now.
    if (fresh && !t->once) continue;
    if (t->is_update) {
      t->target->update(dt);
      continue;
    }
    // A one-shot timer born in this pass does not count the current frame: delay 0 fires now, a
    // longer delay starts counting next frame.
    t->elapsed += fresh ? 0 : dt;
    if (t->once) {
      if (t->elapsed + kTimeEpsilon >= t->interval) {
        // Dead before the call, so the callback may schedule the same key again.
        kill_timer(*t);
        t->callback(static_cast<float>(t->elapsed));
      }
    } else if (t->interval <= 0) {
      t->callback(dt);
    } else if (t->elapsed + kTimeEpsilon >= t->interval) {
      // The surplus is reported, not carried over. Leaving the epsilon aside, interval 0.1 with dt
      // 0.04 fires on the third frame with 0.12 and restarts from 0, at most once per frame.
      double elapsed = t->elapsed;
      t->elapsed = 0;
      t->callback(static_cast<float>(elapsed));
    }
  }
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // A copy, since step() may reallocate the list.
    Running r = actions_[i];
    if (r.dead || r.target->is_paused()) continue;
    r.action->step(r.born == pass_ ? 0.0f : dt);
    // The entry is read again because step() may have removed the action; killing it twice would
    // stop it twice and miscount live_actions_.
    if (!actions_[i].dead && r.action->is_done()) kill_action(actions_[i]);
  }
  if (outer) run_end_of_pass();
  if (outer) {
    updating_ = false;
    compact();
  }
}

void Scheduler::run_end_of_pass() {
  // Such work may ask for more of itself: it runs in this pass too, after the rest.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || !t->end_of_pass || (t->target && t->target->is_paused())) continue;
    // Killed first, so a renewed request adds a new entry that this loop still reaches. A callback
    // must eventually stop asking, or the loop never ends.
    kill_timer(*t);
    t->callback(0);
  }
}

int Scheduler::quiet_steps(int limit, float dt) const {
  if (updating_ || limit <= 0) return 0;
  for (const Running& r : actions_)
    if (!r.dead && !r.target->is_paused()) return 0;
  int quiet = limit;
  for (const auto& t : timers_) {
    if (t->dead || (t->target && t->target->is_paused())) continue;
    if (t->end_of_pass) return 0;
    if (t->is_update) {
      quiet = std::min(quiet, t->target->quiet_frames(quiet, dt));
    } else if (!t->once && t->interval <= 0) {
      return 0;
    } else {
      // The same sums update() makes, so the frame the timer fires on is found exactly.
      double elapsed = t->elapsed;
      // Counts the frames before the firing one: with elapsed 0.25, dt 0.25 and interval 1, the
      // sums 0.5 and 0.75 are quiet and 1.0 fires, giving 2.
      int steps = 0;
      while (steps < quiet) {
        elapsed += dt;
        if (elapsed + kTimeEpsilon >= t->interval) break;
        ++steps;
      }
      quiet = steps;
    }
    if (quiet == 0) return 0;
  }
  return quiet;
}

// Pending one-shot and repeating timers do not count as ending work here.
bool Scheduler::only_endless_work() const {
  for (const Running& r : actions_)
    if (!r.dead && !r.target->is_paused() && !r.action->is_endless()) return false;
  for (const auto& t : timers_)
    if (!t->dead && t->is_update && !t->target->is_paused() && t->target->plays_once()) return false;
  return true;
}

// Fires nothing, so steps must not exceed what quiet_steps() returned for the same dt.
void Scheduler::pass_quiet_steps(int steps, float dt) {
  if (steps <= 0) return;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || (t->target && t->target->is_paused())) continue;
    if (t->is_update) {
      t->target->pass_quiet_frames(steps, dt);
      continue;
    }
    // Added one by one, since a single multiplication could round differently from update().
    for (int s = 0; s < steps; ++s) t->elapsed += dt;
  }
  pass_ += static_cast<uint64_t>(steps);
}

void Scheduler::remove_all() {
  for (auto& t : timers_) kill_timer(*t);
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!actions_[i].dead) kill_action(actions_[i]);
  compact();
}

// Timers of a paused target are counted too.
std::size_t Scheduler::number_of_pending_once(const Node* target) const {
  std::size_t n = 0;
  for (const auto& t : timers_)
    if (t->target == target && t->once && !t->dead && !t->is_update && !t->end_of_pass) ++n;
  return n;
}

}  // namespace engine
