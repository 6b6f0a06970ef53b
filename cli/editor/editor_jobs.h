// The editor's child processes: the simulator and the tuner (long runs whose
// progress the page follows), a board picture, and the game windows the page
// starts. Every child is started straight from an argument list, never
// through a shell, in a process group of its own so it can be stopped with
// the workers it forks.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace stage_editor {

// Starts argv[0] (a path) with the arguments; stdout and stderr go to the
// given descriptors (-1: inherited). The child leads its own process group.
// With `search`, a bare program name is looked up in PATH. Returns the pid, or -1.
pid_t spawn_child(const std::vector<std::string>& argv, int out_fd, int err_fd, bool search = false);

// Runs a child to its end and gives its exit status and what it wrote on both
// streams (at most `limit` bytes kept); false when it cannot be started.
bool run_child(const std::vector<std::string>& argv, int* status, std::string* output, std::size_t limit = 1 << 16);

struct JobView {
  int id = 0;
  std::string kind;
  std::string state;  // "running", "done", "failed", "cancelled"
  long done = 0, total = 0;
  double seconds = 0;
  nlohmann::json result;
  std::string error;
};

class Jobs {
 public:
  Jobs() = default;
  ~Jobs();
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;

  // Runs the child in the background; its "progress DONE/TOTAL" lines on
  // stderr move the job's counters, and `finish` turns its exit status and
  // output (stdout, then the last lines of stderr) into the result or an
  // error. Returns the job's id, 0 when it cannot be started.
  using Finish = std::function<bool(int status, const std::string& out, const std::string& err, nlohmann::json* result,
                                    std::string* error)>;
  int start(const std::string& kind, const std::vector<std::string>& argv, Finish finish);
  bool view(int id, JobView* out) const;
  bool cancel(int id);

  // A game window: started, reaped when it closes, stopped with the editor.
  bool start_window(const std::vector<std::string>& argv);

  // Stops every child still running and waits for them.
  void stop_all();

 private:
  struct Job {
    JobView view;
    pid_t pid = -1;
    std::thread reader;
    std::chrono::steady_clock::time_point started;
  };
  void follow(Job* job, int out_fd, int err_fd, Finish finish);

  mutable std::mutex mutex_;
  std::map<int, std::unique_ptr<Job>> jobs_;
  struct Window {
    pid_t pid = -1;
    bool ended = false;  // reaped: its id may belong to another process now
    std::thread waiter;
  };
  std::vector<std::unique_ptr<Window>> windows_;
  int next_id_ = 1;
  bool stopping_ = false;
};

}  // namespace stage_editor
