// Timers, per-frame updates and running actions, advanced once per fixed step.
//
// Order within a frame is deterministic: first every timer and update in the
// order they were registered, then every action in the order it was started.
//
// Time: work registered before the pass (by input, by scene changes) counts
// the whole step of that frame. Work registered by a callback during the pass
// starts where that callback stands, at the end of the step: it joins the same
// pass with a zero step, so instant and zero-duration actions and zero-delay
// one-shot timers complete in that frame, and everything else starts counting
// with the next frame (a timer of 0.1 s set on frame 6 fires on frame 12).
//
// Entries of a paused or not-running node are skipped without accumulating
// time. Entries removed during the pass never run again; their memory is given
// back when the pass ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;

// Time comparisons allow this much slack (seconds), so a duration of a whole
// number of frames ends exactly on its last frame despite float rounding.
inline constexpr double kTimeEpsilon = 1e-5;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // target may be null for engine-wide callbacks (never paused). A key is
  // unique per target: registering it again replaces the old timer, which
  // counts as a new registration.
  void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval);
  void schedule_once(Node* target, const std::string& key, std::function<void(float)> callback, float delay);
  // Once, after the actions of the current pass (of the next one outside a pass).
  void schedule_at_end_of_pass(Node* target, const std::string& key, std::function<void(float)> callback);
  // True while update() runs.
  bool in_pass() const { return updating_; }
  void unschedule(Node* target, const std::string& key);
  bool is_scheduled(const Node* target, const std::string& key) const;
  void schedule_update(Node* target);
  void unschedule_update(Node* target);
  // Timers and update of the target.
  void unschedule_all_for_target(Node* target);

  // Retains the action and starts it on the target.
  void add_action(Action* action, Node* target);
  void remove_action(Action* action);
  void remove_action_by_tag(int tag, Node* target);
  void remove_all_actions_by_tag(int tag, Node* target);
  void remove_all_actions_from_target(Node* target);
  Action* get_action_by_tag(int tag, const Node* target) const;
  std::size_t number_of_running_actions(const Node* target) const;
  std::size_t number_of_actions() const;
  // One-shot timers of the target still waiting to fire.
  std::size_t number_of_pending_once(const Node* target) const;

  // One fixed step.
  void update(float dt);
  // How many of the next steps of dt, at most `limit`, would run no action,
  // fire no timer and find every update target quiet (Node::quiet_frames);
  // and passing that many at once, as many steps would have counted them.
  int quiet_steps(int limit, float dt) const;
  void pass_quiet_steps(int steps, float dt);
  // Every running action is an endless loop and no update target plays
  // something that ends: what moves is decoration.
  bool only_endless_work() const;
  // Drops everything (Director::reset).
  void remove_all();

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> callback;
    double interval;  // repeating: seconds between calls; once: delay
    double elapsed;
    bool once;
    bool is_update;
    bool end_of_pass;
    bool dead;
    uint64_t born;  // pass that registered it, 0 when outside a pass
  };
  struct Running {
    Action* action;
    Node* target;
    bool dead;
    uint64_t born;
  };
  Timer* find_timer(const Node* target, const std::string& key);
  const Timer* find_timer(const Node* target, const std::string& key) const;
  void kill_timer(Timer& timer);
  void kill_action(Running& running);
  void compact();
  void run_end_of_pass();

  // Boxed so a callback keeps a stable home while the list grows under it.
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<Running> actions_;
  // Emptied lists compact() reuses, so it does not allocate each time.
  std::vector<std::unique_ptr<Timer>> spare_timers_;
  std::vector<Action*> spare_actions_;
  uint64_t born_now() const { return updating_ ? pass_ : 0; }
  bool updating_ = false;
  uint64_t pass_ = 0;
  bool has_dead_ = false;
};

}  // namespace engine
