// Figures of the automatic player: a whole packaged stage played headless on
// one core, the same stage drawn on the off-screen window backend, and `sim`
// over every packaged stage on all cores; each as simulated seconds of play
// per wall-clock second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "autoplay/auto_run.h"
#include "cli/sim_command.h"
#include "cli/sim_workers.h"
#include "engine/director.h"
#include "engine/sdl/sdl_backend.h"

namespace {

std::string saves_folder() { return (std::filesystem::temp_directory_path() / "tess-bench-autoplay").string(); }

// The backend is borrowed, and null means headless. The caller must keep it alive until this
// returns, after the director's reset at the end.
void play_stages(benchmark::State& state, engine::Backend* backend) {
  if (!auto_run_prepare(TESS_ASSET_DIR, saves_folder())) {
    state.SkipWithError("no generated assets");
    return;
  }
  engine::Director::instance().set_backend(backend);
  const int stage = static_cast<int>(state.range(0));
  int64_t frames = 0;
  int play = 0;
  for (auto _ : state) {
    AutoRunOptions options;
    options.stage_index = static_cast<int16_t>(stage - 1);
    // `play` restarts at 0 on each call, so repeated runs of one stage pass the same sequence of
    // arguments. The stage number is 1-based here but 0-based in `stage_index`.
    options.clock_seconds = sim_play_clock(1, stage, play++);
    const AutoRunResult result = auto_run_stage(options);
    if (!result.built) {
      state.SkipWithError("the stage builds no board");
      break;
    }
    frames += result.frames;
  }
  // kIsRate divides the total by the measured time: 60 simulated seconds played in half a second
  // show as 120.
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * engine::Director::kFrameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  engine::Director::instance().reset();
}

void BM_WholeStageByTheAutomaticPlayerHeadless(benchmark::State& state) { play_stages(state, nullptr); }
BENCHMARK(BM_WholeStageByTheAutomaticPlayerHeadless)->Arg(1)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

// The difficulty simulator on one core: the automatic player plays the stages
// of a range in turn (or the challenge), headless, quiet frames skipped as in
// `sim`. The figure is simulated seconds of play per wall second.
void play_range(benchmark::State& state, int8_t play_type, int first, int last) {
  if (!auto_run_prepare(TESS_ASSET_DIR, saves_folder())) {
    state.SkipWithError("no generated assets");
    return;
  }
  int64_t frames = 0;
  int play = 0;
  for (auto _ : state) {
    const int stage = first + play % (last - first + 1);
    AutoRunOptions options;
    options.play_type = play_type;
    options.stage_index = static_cast<int16_t>(stage - 1);
    options.clock_seconds = sim_play_clock(1, stage, play / (last - first + 1));
    ++play;
    const AutoRunResult result = auto_run_stage(options);
    if (!result.built) {
      state.SkipWithError("the stage builds no board");
      break;
    }
    frames += result.frames;
  }
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * engine::Director::kFrameSeconds, benchmark::Counter::kIsRate);
  engine::Director::instance().reset();
}

void BM_SimulatorStages(benchmark::State& state) {
  play_range(state, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_SimulatorStages)
    ->Args({1, 30})
    ->Args({500, 600})
    ->Args({4000, 4100})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_SimulatorChallenge(benchmark::State& state) { play_range(state, 1, 1, 1); }
BENCHMARK(BM_SimulatorChallenge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WholeStageByTheAutomaticPlayerInTheWindowBackend(benchmark::State& state) {
  auto window = engine::SdlBackend::create_offscreen(720, 1280);
  play_stages(state, window.get());
}
// The fixed count keeps the library from choosing its own number of iterations.
BENCHMARK(BM_WholeStageByTheAutomaticPlayerInTheWindowBackend)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten plays of every packaged stage over one worker per core.
void BM_SimPackagedStagesAllCores(benchmark::State& state) {
  SimRun run;
  run.assets = TESS_ASSET_DIR;
  run.plays = 10;
  // hardware_concurrency() may return 0 when the count is unknown; at least one worker is
  // requested.
  run.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int stage = 1; stage <= 30; ++stage) run.entries.push_back({stage, {}, {}, false});
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    SimOutcome outcome;
    std::ostringstream err;
    if (!run_sim_workers(run, outcome, err)) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    // Simulated time is summed over the workers but wall time is counted once per run, so parallel
    // work raises the figure: four workers with 100 s each in 2 s give 200.
    for (double s : outcome.worker_simulated) simulated += s;
    wall += outcome.wall;
  }
  state.counters["simulated_s_per_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["workers"] = run.jobs;
}
// Real time is used because the CPU time of the benchmark's own thread would not include work done
// on other threads.
BENCHMARK(BM_SimPackagedStagesAllCores)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
