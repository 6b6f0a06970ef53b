// The worker processes of `sim`. The game keeps process-wide state, so plays
// run in parallel as processes: play j goes to worker j % J, each play starts
// from its own clock, and the parent gathers the results in play order, so
// the figures do not depend on the number of workers.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/sim_report.h"
#include "cli/stage_text.h"

// The most worker processes any command starts (sim, stage tune, stage validate).
constexpr int kMostJobs = 256;
// Without --jobs: one worker per core, up to that cap.
int default_jobs();

struct SimEntry {
  int stage = 1;     // as the player sees it
  std::string file;  // empty: the packaged stage file
  stage::Bytes bytes{};
  bool has_bytes = false;
};

struct SimRun {
  std::string assets;
  int8_t mode = 0;  // 0 stage, 1 challenge
  std::vector<SimEntry> entries;
  int plays = 1;  // per entry; play p of entry e is job e * plays + p
  uint64_t seed = 1;
  int jobs = 1;
  int64_t max_frames = 216000;
  bool want_logs = false;
};

struct SimOutcome {
  std::vector<SimPlay> plays;            // by job
  std::vector<std::string> logs;         // by job, when asked for
  std::vector<double> worker_simulated;  // seconds of play each worker simulated
  std::vector<double> worker_wall;       // and the wall-clock seconds it took
  double wall = 0;                       // the whole run
};

// False (with the reason on err) when a worker fails or dies before its plays are in.
// The workers end with the process that started them, however it ends.
bool run_sim_workers(const SimRun& run, SimOutcome& outcome, std::ostream& err);

// With lines on, every worker run reports its progress on err as lines
// "progress DONE/TOTAL" (a program reading the pipe follows them) instead of
// the bar a terminal shows; `sim --progress` and `stage tune --progress`.
void set_sim_progress_lines(bool on);

// "throughput: ..." : simulated seconds per wall second, per worker and in total.
void write_throughput(const SimOutcome& outcome, std::ostream& err);
