/*
 * Plays many stage entries in parallel by forking worker processes and collecting their results
 * over pipes. A worker walks the job numbers that fall to it, plays each one and writes a header
 * and payload per result. The parent polls the pipes and files every play under its job number, so
 * the order of arrival does not matter. Once the pipes are closed it reaps the children, and a job
 * without a result makes the run fail. The progress style is a process-wide switch, to be set
 * before a run starts.
 */
#include "cli/sim_workers.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "autoplay/auto_run.h"
#include "board/game_layer.h"
#include "cli/asset_overlay.h"
#include "cli/sim_command.h"

namespace {

// The payload differs by kind: play carries the SimPlay bytes and then the log text, done carries
// two doubles, failure carries the reason as text.
enum class Message : uint32_t { play = 1, done = 2, failure = 3 };

// Crosses the pipe as raw bytes. Both ends come from one fork of the same program, so layout and
// byte order agree.
struct Header {
  Message kind;
  uint32_t size;
};

// A pipe may take only part of the data, so the loop moves on by what was accepted. An interrupted
// call is repeated; a size of 0 succeeds without writing.
bool write_all(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// End of file also gives false, even in the middle of a message: this is how the parent learns
// that a worker has closed its pipe.
bool read_all(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Header and payload go out in two writes. They cannot mix with other messages because each pipe
// has a single writing worker.
bool send(int fd, Message kind, const std::string& payload) {
  const Header h{kind, static_cast<uint32_t>(payload.size())};
  return write_all(fd, &h, sizeof h) && write_all(fd, payload.data(), payload.size());
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One play turn by turn: what the golden runs compare.
struct TurnLog {
  std::string text;
  // The clock is logged because it is needed to play the same board again.
  void begin(const SimRun& run, const SimEntry& entry, int64_t clock) {
    char line[160];
    std::snprintf(line, sizeof line, "play stage %d mode %s clock %lld\n", entry.stage,
                  run.mode == 0 ? "stage" : "challenge", static_cast<long long>(clock));
    text += line;
  }
  void turn(const AutoTurn& t) {
    char line[160];
    std::snprintf(line, sizeof line, "turn %d tap %d %d made %d score %d moves %d goal %d%s\n", t.turn, t.x, t.y,
                  t.made, t.score, t.moves_left, t.goal_left, t.settled ? "" : " unsettled");
    text += line;
  }
  void end(const AutoRunResult& r) {
    char line[200];
    // The order decides the word when several flags are set: a stuck play that also hit the frame
    // limit reads frame_limit. "over" is left for a play that was built and ended without a win.
    const char* how = !r.built ? "unbuilt" : r.frame_limit ? "frame_limit" : r.stuck ? "stuck" : r.won ? "won" : "over";
    std::snprintf(line, sizeof line, "end %s score %d stars %d moves_left_on_win %d turns %d frames %lld\n", how,
                  r.score, r.stars, r.moves_left_on_win, r.turns, static_cast<long long>(r.frames));
    text += line;
  }
};

// Runs in the forked child and leaves through _exit, so the exit handlers and stream buffers
// inherited from the parent are not run or flushed a second time.
[[noreturn]] void worker_main(const SimRun& run, int worker, int fd) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) {
    send(fd, Message::failure, why);
    ::_exit(1);
  };
  // mkdtemp replaces the X's in place, so the string has to be writable. Each worker gets its own
  // folder, which keeps their saves apart.
  std::string writable = (fs::temp_directory_path() / "tess-sim-XXXXXX").string();
  if (!::mkdtemp(writable.data())) fail("cannot make a temporary save folder");
  std::unique_ptr<AssetOverlay> overlay;
  bool any_file = false;
  // The overlay is made only when some entry brings its own bytes; otherwise the plays read
  // run.assets directly.
  for (const SimEntry& e : run.entries) any_file |= e.has_bytes;
  std::string error;
  if (any_file && !(overlay = AssetOverlay::create(run.assets, &error))) fail(error);
  if (!auto_run_prepare(overlay ? overlay->root() : run.assets, writable)) fail("no generated assets in " + run.assets);

  const auto start = std::chrono::steady_clock::now();
  double simulated = 0;
  const size_t total = run.entries.size() * static_cast<size_t>(run.plays);
  // No entry has this index, so the first entry with bytes is always written.
  size_t replaced = SIZE_MAX;
  // Striding by the job count shares the plays out without any talk between workers: with 3 jobs,
  // worker 1 takes jobs 1, 4, 7 and so on.
  for (size_t job = static_cast<size_t>(worker); job < total; job += static_cast<size_t>(run.jobs)) {
    // With 10 plays per entry, job 23 is play 3 of entry 2, both counted from 0.
    const size_t e = job / static_cast<size_t>(run.plays);
    const int play = static_cast<int>(job % static_cast<size_t>(run.plays));
    const SimEntry& entry = run.entries[e];
    AutoRunOptions options;
    options.play_type = run.mode;
    options.stage_index = static_cast<int16_t>(entry.stage - 1);
    // The clock comes from seed, stage and play, not from the worker, so a play gives the same
    // result whichever worker takes it.
    options.clock_seconds = sim_play_clock(run.seed, entry.stage, play);
    options.max_frames = run.max_frames;
    // Entry numbers never fall along a worker's jobs, so the file is written once per entry and
    // not again for each play. It has to be in place before the play starts.
    if (entry.has_bytes && replaced != e) {
      const std::string name = Board::stage_file_name(run.mode, options.stage_index, 0);
      if (!overlay->replace(name, entry.bytes, &error)) fail(error);
      replaced = e;
    }
    TurnLog log;
    if (run.want_logs) {
      log.begin(run, entry, options.clock_seconds);
      // The callback holds a reference to this iteration's log, which outlives the auto_run_stage
      // call below.
      options.on_turn = [&log](GameLayer&, const AutoTurn& t) { log.turn(t); };
    }
    const AutoRunResult r = auto_run_stage(options);
    if (run.want_logs) log.end(r);
    simulated += r.simulated_seconds();
    SimPlay p;
    p.job = static_cast<uint32_t>(job);
    p.built = r.built;
    p.won = r.won;
    p.stuck = r.stuck;
    p.frame_limit = r.frame_limit;
    p.moves_left_on_win = r.moves_left_on_win;
    p.stars = r.stars;
    p.score = r.score;
    p.turns = r.turns;
    p.frames = r.frames;
    // The parent splits the payload at sizeof(SimPlay), so the record must come first and the log
    // text after it.
    std::string payload(reinterpret_cast<const char*>(&p), sizeof p);
    payload += log.text;
    if (!send(fd, Message::play, payload)) ::_exit(1);
  }
  // The parent reads the two figures by position: simulated seconds first, wall seconds second.
  const double figures[2] = {simulated, seconds_since(start)};
  send(fd, Message::done, std::string(reinterpret_cast<const char*>(figures), sizeof figures));
  // _exit runs no destructors, so the overlay has to be released by hand here.
  overlay.reset();
  std::error_code ec;
  fs::remove_all(writable, ec);
  ::_exit(0);
}

bool g_progress_lines = false;

class Progress {
 public:
  Progress(std::ostream& err, size_t total)
      : err_(err), total_(total), shown_(!g_progress_lines && ::isatty(STDERR_FILENO)) {}
  // In line mode a line appears only when the count has changed, and force has no effect. The bar
  // is redrawn at most every 0.1 s unless forced.
  void update(size_t done, bool force = false) {
    if (g_progress_lines) {
      if (done == reported_) return;
      reported_ = done;
      err_ << "progress " << done << '/' << total_ << std::endl;
      return;
    }
    if (!shown_) return;
    const double now = seconds_since(start_);
    if (!force && now - last_ < 0.1) return;
    last_ = now;
    constexpr int kBar = 40;
    // 30 of 120 plays fill 40 * 30 / 120 = 10 marks. A run of no plays shows a full bar instead of
    // dividing by zero.
    const int filled = total_ ? static_cast<int>(kBar * done / total_) : kBar;
    char line[128];
    std::snprintf(line, sizeof line, "\r[%s%s] %zu/%zu plays  %.1f s", std::string(filled, '#').c_str(),
                  std::string(kBar - filled, '.').c_str(), done, total_, now);
    err_ << line << std::flush;
  }
  // Wipes the bar so that a message can start on an empty line. Calling it more than once does no
  // harm, and a later update draws the bar again.
  void finish() {
    if (shown_) err_ << "\r\033[K" << std::flush;
  }
  double elapsed() const { return seconds_since(start_); }

 private:
  std::ostream& err_;
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Below zero by more than the redraw interval, so the first update is drawn at once.
  double last_ = -1;
  size_t reported_ = SIZE_MAX;
};

}  // namespace

int default_jobs() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // worker.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostJobs)));
}

void set_sim_progress_lines(bool on) { g_progress_lines = on; }

bool run_sim_workers(const SimRun& run, SimOutcome& outcome, std::ostream& err) {
  const size_t total = run.entries.size() * static_cast<size_t>(run.plays);
  // No more workers than plays, but still one when there are none.
  const int jobs = static_cast<int>(
      std::min<size_t>(static_cast<size_t>(std::clamp(run.jobs, 1, kMostJobs)), std::max<size_t>(total, 1)));
  outcome.plays.assign(total, SimPlay{});
  outcome.logs.assign(run.want_logs ? total : 0, std::string());
  outcome.worker_simulated.assign(static_cast<size_t>(jobs), 0);
  outcome.worker_wall.assign(static_cast<size_t>(jobs), 0);
  // A play that never arrives leaves a zeroed record in outcome.plays, which looks like an unbuilt
  // one; this tells the two apart.
  std::vector<char> received(total, 0);

  // fork copies unwritten stream buffers, so they are emptied first or the same text could come
  // out twice.
  std::cout.flush();
  err.flush();
  std::vector<pid_t> pids;
  std::vector<int> fds;
  // The workers started so far, when the next cannot be: none is left behind.
  auto give_up = [&](const char* why) {
    // All are killed before the first wait, so no wait lasts for a worker still playing. Waiting
    // also keeps them from staying behind as zombies.
    for (pid_t pid : pids) ::kill(pid, SIGKILL);
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    for (int fd : fds) ::close(fd);
    err << "sim: " << why << '\n';
    return false;
  };
  const pid_t parent = ::getpid();
  for (int w = 0; w < jobs; ++w) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return give_up("cannot make a pipe for a worker");
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      return give_up("cannot start a worker process");
    }
    if (pid == 0) {
      // A worker ends with its parent, even one killed outright; a parent
      // already gone before this line ran is seen by its new one.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
      // Read ends inherited from earlier workers are closed, or this child would keep their pipes
      // open after the parent has gone.
      for (int fd : fds) ::close(fd);
      ::close(pipe_fds[0]);
      worker_main(run, w, pipe_fds[1]);
    }
    ::close(pipe_fds[1]);
    // With the parent's write end closed, the worker holds the only one: its exit shows as end of
    // file, and later children do not inherit it.
    pids.push_back(pid);
    fds.push_back(pipe_fds[0]);
  }

  Progress progress(err, total);
  size_t done = 0;
  bool ok = true;
  std::vector<pollfd> open;
  for (int w = 0; w < jobs; ++w) open.push_back({fds[static_cast<size_t>(w)], POLLIN, 0});
  std::vector<int> worker_of(open.size());
  // Kept in step with open: erasing an entry shifts the positions, so an index there soon stops
  // being the worker number.
  for (size_t i = 0; i < open.size(); ++i) worker_of[i] = static_cast<int>(i);
  while (!open.empty()) {
    // The 100 ms limit lets the bar's seconds run on while no play comes in.
    if (::poll(open.data(), open.size(), 100) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < open.size();) {
      // A hang-up counts as readable, so messages still in the pipe are taken before the end of
      // file removes the worker.
      if (!(open[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        ++i;
        continue;
      }
      Header h{};
      std::string payload;
      bool alive = read_all(open[i].fd, &h, sizeof h);
      if (alive) {
        payload.resize(h.size);
        alive = read_all(open[i].fd, payload.data(), h.size);
      }
      if (alive && h.kind == Message::play && payload.size() >= sizeof(SimPlay)) {
        SimPlay p;
        std::memcpy(&p, payload.data(), sizeof p);
        if (p.job < total) {
          outcome.plays[p.job] = p;
          received[p.job] = 1;
          if (run.want_logs) outcome.logs[p.job] = payload.substr(sizeof p);
          ++done;
        }
      } else if (alive && h.kind == Message::done && payload.size() == 2 * sizeof(double)) {
        double figures[2];
        std::memcpy(figures, payload.data(), sizeof figures);
        outcome.worker_simulated[static_cast<size_t>(worker_of[i])] = figures[0];
        outcome.worker_wall[static_cast<size_t>(worker_of[i])] = figures[1];
      } else if (alive && h.kind == Message::failure) {
        progress.finish();
        err << "sim: worker " << worker_of[i] << ": " << payload << '\n';
        // The pipe stays in the list; the end of file that follows the worker's exit removes it.
        ok = false;
      } else if (alive) {
        // After an unknown kind or a wrong size the start of the next message cannot be relied on,
        // so the worker is dropped.
        alive = false;
      }
      if (alive) {
        ++i;  // the next message is read when poll reports it
        continue;
      }
      ::close(open[i].fd);
      // i stays where it is, because the next pipe has moved into this position.
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      worker_of.erase(worker_of.begin() + static_cast<std::ptrdiff_t>(i));
    }
    progress.update(done);
  }
  for (size_t w = 0; w < pids.size(); ++w) {
    int status = 0;
    ::waitpid(pids[w], &status, 0);
    // Only a death by signal is told here. A worker that exits early shows through its failure
    // message or its missing plays.
    if (WIFSIGNALED(status)) {
      progress.finish();
      err << "sim: worker " << w << " died of signal " << WTERMSIG(status) << '\n';
      ok = false;
    }
  }
  progress.update(done, true);
  progress.finish();
  outcome.wall = progress.elapsed();
  for (size_t job = 0; job < total; ++job) {
    if (received[job]) continue;
    const SimEntry& e = run.entries[job / static_cast<size_t>(run.plays)];
    // Stage and clock are printed so that the lost play can be run again alone.
    err << "sim: play " << job % static_cast<size_t>(run.plays) << " of stage " << e.stage
        << (e.file.empty() ? "" : " (" + e.file + ")") << " never reported (clock "
        << sim_play_clock(run.seed, e.stage, static_cast<int>(job % static_cast<size_t>(run.plays))) << ")\n";
    ok = false;
  }
  return ok;
}

// Two workers that each simulate 600 s in 2 s give 300 per worker, and 600 in total when the whole
// run took 2 s.
void write_throughput(const SimOutcome& outcome, std::ostream& err) {
  double simulated = 0, per_worker = 0;
  int workers = 0;
  for (size_t w = 0; w < outcome.worker_simulated.size(); ++w) {
    simulated += outcome.worker_simulated[w];
    // A worker that never sent its closing figures still has 0 here and is left out of the mean.
    if (outcome.worker_wall[w] > 0) {
      per_worker += outcome.worker_simulated[w] / outcome.worker_wall[w];
      ++workers;
    }
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "throughput: %.0f simulated s per wall s per worker (%d workers), %.0f in total (%.0f s simulated in "
                "%.2f s)\n",
                workers ? per_worker / workers : 0.0, workers, outcome.wall > 0 ? simulated / outcome.wall : 0.0,
                simulated, outcome.wall);
  err << line;
}
