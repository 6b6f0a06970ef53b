/*
 * Starts child processes and follows them to their end. run_child does this in the calling thread,
 * while Jobs::start gives each child a reader thread running follow, which drains the pipes, reaps
 * the child, calls `finish` and stores the outcome. A game window gets a thread that just waits
 * for it. Callers and these threads share the jobs and windows under mutex_; stop_all bars new
 * starts, signals what still runs and joins the threads.
 */
#include "cli/editor/editor_jobs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace stage_editor {
namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads both pipes until both close, handing each complete stderr line to `line`.
void drain(int out_fd, int err_fd, std::string* out, std::string* err, std::size_t limit,
           const std::function<void(const std::string&)>& line) {
  // A read can end in the middle of a line; the rest waits here for the next one.
  std::string pending;
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  int open = (out_fd >= 0) + (err_fd >= 0);
  // poll skips entries with a negative descriptor, which is also how a closed pipe is retired
  // below.
  if (out_fd < 0) fds[0].fd = -1;
  if (err_fd < 0) fds[1].fd = -1;
  char buffer[4096];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A pipe whose writer has gone may report POLLHUP alone; the read then returns 0 and closes
      // it.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      if (i == 0) {
        // The last block is kept whole, so `out` can pass the limit by up to 4095 bytes. Beyond
        // that the data is still read, or the child would block on a full pipe.
        if (out->size() < limit) out->append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        const std::string text = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (line) line(text);
        // Progress lines stay out of `err`, where they would push out the real messages.
        if (text.rfind("progress ", 0) == 0) continue;
        err->append(text).append("\n");
        // Only the last lines of a long complaint are kept.
        if (err->size() > limit) err->erase(0, err->size() - limit);
      }
    }
  }
  // A last line without a newline is kept, but is not handed to `line`.
  if (!pending.empty()) err->append(pending);
}

// Gives the raw waitpid status, not the exit code, or -1 when the wait fails.
int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

pid_t spawn_child(const std::vector<std::string>& argv, int out_fd, int err_fd, bool search) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads an empty stdin instead of the terminal. The close-on-exec flag does not carry
  // over to the dup2 copies, so only those stay open in the child.
  const int null_in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null_in >= 0) posix_spawn_file_actions_adddup2(&actions, null_in, STDIN_FILENO);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Group 0 means a new group numbered as the child's pid, which the kill(-pid) calls rely on.
  posix_spawnattr_setpgroup(&attr, 0);
  // The server's threads block the stop signals for the thread that waits on
  // them; the child starts with none blocked.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int rc = (search ? posix_spawnp : posix_spawn)(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (null_in >= 0) ::close(null_in);
  return rc == 0 ? pid : -1;
}

bool run_child(const std::vector<std::string>& argv, int* status, std::string* output, std::size_t limit) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return false;
  }
  // The parent's write ends are closed right after the spawn; while they were open, drain would
  // never see the pipes end.
  const pid_t pid = spawn_child(argv, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return false;
  }
  std::string o, e;
  // Drained before the wait: a child blocked on a full pipe would never exit.
  drain(out[0], err[0], &o, &e, limit, nullptr);
  *status = wait_for(pid);
  *output = o + e;
  return true;
}

Jobs::~Jobs() { stop_all(); }

int Jobs::start(const std::string& kind, const std::vector<std::string>& argv, Finish finish) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return 0;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return 0;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Tested under the lock stop_all sets it with, so no job can be added after stop_all has gone
  // through the list.
  if (stopping_) {
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    return 0;
  }
  const pid_t pid = spawn_child(argv, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return 0;
  }
  auto job = std::make_unique<Job>();
  job->view.id = next_id_++;
  job->view.kind = kind;
  job->view.state = "running";
  job->pid = pid;
  job->started = std::chrono::steady_clock::now();
  // The map holds the job by pointer, so this address stays good while other jobs are added.
  Job* raw = job.get();
  const int id = raw->view.id;
  jobs_[id] = std::move(job);
  raw->reader = std::thread([this, raw, o = out[0], e = err[0], finish] { follow(raw, o, e, finish); });
  return id;
}

void Jobs::follow(Job* job, int out_fd, int err_fd, Finish finish) {
  std::string out, err;
  drain(out_fd, err_fd, &out, &err, 1 << 20, [&](const std::string& line) {
    long done = 0, total = 0;
    // "progress 30/200" sets done to 30 and total to 200.
    if (std::sscanf(line.c_str(), "progress %ld/%ld", &done, &total) == 2) {
      std::lock_guard<std::mutex> lock(mutex_);
      job->view.done = done;
      job->view.total = total;
    }
  });
  const int status = wait_for(job->pid);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Tells cancel and stop_all that the child is already reaped, while the state still reads
    // "running" until `finish` returns.
    job->pid = -1;
  }
  nlohmann::json result;
  std::string error;
  // Called without the lock, so a slow `finish` does not hold up view or cancel. It runs for a
  // cancelled job too, whose result is then dropped.
  const bool ok = finish(status, out, err, &result, &error);
  std::lock_guard<std::mutex> lock(mutex_);
  job->view.seconds = seconds_since(job->started);
  if (job->view.state == "cancelled") return;
  job->view.state = ok ? "done" : "failed";
  job->view.result = std::move(result);
  job->view.error = std::move(error);
}

bool Jobs::view(int id, JobView* out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = jobs_.find(id);
  if (it == jobs_.end()) return false;
  *out = it->second->view;
  // The stored time is written only when follow ends, so a running job's is worked out at each
  // call.
  if (out->state == "running") out->seconds = seconds_since(it->second->started);
  return true;
}

bool Jobs::cancel(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = jobs_.find(id);
  if (it == jobs_.end() || it->second->view.state != "running" || it->second->pid < 0) return false;
  // Set under the lock, so follow finds it at the end and does not report the stopped child as
  // failed.
  it->second->view.state = "cancelled";
  // The child leads its group: its workers stop with it.
  ::kill(-it->second->pid, SIGTERM);
  return true;
}

bool Jobs::start_window(const std::vector<std::string>& argv) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return false;
  const pid_t pid = spawn_child(argv, -1, -1);
  if (pid < 0) return false;
  auto window = std::make_unique<Window>();
  Window* raw = window.get();
  raw->pid = pid;
  raw->waiter = std::thread([this, raw] {
    wait_for(raw->pid);
    std::lock_guard<std::mutex> lock(mutex_);
    raw->ended = true;
  });
  windows_.push_back(std::move(window));
  return true;
}

void Jobs::stop_all() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (auto& [id, job] : jobs_) {
      if (job->pid > 0 && job->view.state == "running") {
        job->view.state = "cancelled";
        ::kill(-job->pid, SIGTERM);
      }
      // The threads are moved out and joined after the lock is released, since they need mutex_ to
      // finish. A second call finds nothing left to join.
      if (job->reader.joinable()) threads.push_back(std::move(job->reader));
    }
    for (auto& window : windows_) {
      if (!window->ended) ::kill(-window->pid, SIGTERM);
      threads.push_back(std::move(window->waiter));
    }
  }
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> lock(mutex_);
  // Windows are dropped only once their threads have ended; jobs stay, so view still answers for
  // them.
  windows_.clear();
}

}  // namespace stage_editor
