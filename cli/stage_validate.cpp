// `stage validate`: the automatic player plays every stage number (or a sample
// spread over them) from the packaged files, and every stage that is outside
// its band, never won, stuck, without a three-star play, or too far from the
// first use of its file is listed.
#include "cli/stage_validate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "cli/asset_paths.h"
#include "cli/bounded_read.h"
#include "cli/sim_plot.h"
#include "cli/sim_report.h"
#include "cli/sim_workers.h"
#include "cli/stage_bands.h"
#include "engine/atomic_file.h"
#include "engine/file_utils.h"
#include "state/globals.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Control runs in one line: parse fills the options, stages_to_play picks the numbers,
// run_sim_workers plays them all in one batch, and summarise turns each stage's share of the plays
// into figures. problems_of then judges those figures, and the verdicts go to the text output, the
// JSON report and the plots. All stages are summarised before the first is judged, because a
// re-use is measured against the figures of its file's first use. The exit code is 2 for bad
// arguments and 1 for a failing stage or a read, run or write error.
constexpr const char* kUsage =
    "usage: tessolvane-cli stage validate [--plays N] [--jobs J] [--seed S] [--sample K] [--interval]\n"
    "                                     [--json OUT.json] [--plot OUT.png] [--exceptions FILE]\n"
    "  --plot also writes OUT-cycle.png: the stages past 100 by their place in the ten-stage cycle.\n"
    "  Plays every stage 1..5000 (or K stages spread over them, with the first use of each re-used\n"
    "  file) N times and lists each stage outside its band, never won, stuck, without a three-star\n"
    "  play or more than 10 points from its file's first use. --interval: a stage fails its band only\n"
    "  when its whole 95 % interval misses it, and a re-use too far from its first use only by more than\n"
    "  the 95 % margin of the difference. --exceptions: a list of stages\n"
    "  kept although they fail (lines \"STAGE reason\", # comments); they are reported, not failed.\n";

// Zero and empty mean "not given": a sample of 0 plays every stage, jobs of 0 is replaced at the
// end of parse, and an empty path skips that input or output.
struct Options {
  int plays = 100, jobs = 0, sample = 0;
  uint64_t seed = 1;
  bool interval = false;
  std::string json, plot, exceptions;
};

// Starts at index 1, so args[0] is never looked at. An option whose value is missing matches no
// branch with a value and ends in the final else, which refuses it.
bool parse(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--interval") {
      o.interval = true;
    } else if ((a == "--json" || a == "--plot" || a == "--exceptions") && i + 1 < args.size()) {
      (a == "--json" ? o.json : a == "--plot" ? o.plot : o.exceptions) = args[++i];
    } else if ((a == "--plays" || a == "--jobs" || a == "--sample" || a == "--seed") && i + 1 < args.size()) {
      const std::string& v = args[++i];
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole value must be digits: "10x" stops short of the end, and a number too big for 64
      // bits sets ec.
      if (ec != std::errc() || p != v.data() + v.size()) return false;
      // The seed leaves before the range check, so it may be 0 or use all 64 bits.
      if (a == "--seed") {
        o.seed = n;
        continue;
      }
      // The upper limit also keeps the cast to int below from overflowing.
      if (n < 1 || n > (a == "--jobs" ? static_cast<uint64_t>(kMostJobs) : 1000000)) return false;
      (a == "--plays" ? o.plays : a == "--jobs" ? o.jobs : o.sample) = static_cast<int>(n);
    } else {
      return false;
    }
  }
  if (o.jobs < 1) o.jobs = default_jobs();
  return true;
}

// Stage number -> why it is kept although it fails. False when the file cannot be read
// or a line does not start with a stage number.
bool read_exceptions(const std::string& path, std::map<int, std::string>& kept, std::string& error) {
  const BoundedRead read = read_bounded(path, kTableLimit);
  if (!read.ok || read.too_large) {
    error =
        "cannot read the exceptions " + (read.ok ? path + ": larger than a list of exceptions can be" : read.message);
    return false;
  }
  std::istringstream in(read.data);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    int stage_number = 0;
    auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), stage_number);
    if (ec != std::errc() || stage_number < 1 || stage_number > kStageCount) {
      error = path + ":" + std::to_string(number) + ": a line starts with a stage number 1..5000";
      return false;
    }
    while (p < line.data() + line.size() && *p == ' ') ++p;
    // A line with only a number gets an empty reason, and a later line for the same stage replaces
    // the earlier one. The cast gives both ends of the range the same pointer type.
    kept[stage_number] = std::string(p, static_cast<const char*>(line.data() + line.size()));
  }
  return true;
}

// The set drops duplicates and returns the stages in ascending order. Added first uses can make
// the result longer than the sample.
std::vector<int> stages_to_play(int sample) {
  std::set<int> stages;
  if (sample <= 0 || sample >= kStageCount) {
    for (int s = 1; s <= kStageCount; ++s) stages.insert(s);
  } else {
    for (int i = 0; i < sample; ++i) {
      // Spaces the sample evenly from the first stage to the last: with 5000 stages, a sample of 3
      // gives 1, 2501 and 5000. The max avoids a division by zero for a sample of 1, which gives
      // stage 1.
      const int s =
          1 + static_cast<int>(std::lround(static_cast<double>(i) * (kStageCount - 1) / std::max(1, sample - 1)));
      stages.insert(s);
      stages.insert(fold_stage(s).file);  // the first use, to compare with
    }
  }
  return {stages.begin(), stages.end()};
}

// An empty result means the stage passes. A null first skips the comparison, as for a stage that
// is itself the first use of its file.
std::vector<std::string> problems_of(const SimStageStats& s, const SimStageStats* first, bool interval) {
  std::vector<std::string> problems;
  char line[160];
  if (s.built < s.plays) problems.push_back("builds no board");
  if (s.wins == 0) problems.push_back("never won");
  if (s.stuck > 0) {
    std::snprintf(line, sizeof line, "stuck in %d plays", s.stuck);
    problems.push_back(line);
  }
  if (s.stars[3] == 0) problems.push_back("no three-star play");
  const Band band = band_for_stage(s.stage);
  // With a band of 40-50 %, a rate of 38 % fails by itself, but passes with --interval if its
  // interval is 29-48 %, since the two overlap.
  const bool off = interval ? (s.win_rate_high < band.low || s.win_rate_low > band.high) : !band.holds(s.win_rate);
  if (off) {
    std::snprintf(line, sizeof line, "wins %.0f %% (%.0f-%.0f), band %.0f-%.0f %%", 100 * s.win_rate,
                  100 * s.win_rate_low, 100 * s.win_rate_high, 100 * band.low, 100 * band.high);
    problems.push_back(line);
  }
  if (first) {
    double gap = std::abs(s.win_rate - first->win_rate);
    if (interval) {
      // The gap is measured too: it counts only past its own 95 % margin.
      auto variance = [](const SimStageStats& x) {
        // Variance of a measured win rate, p(1-p)/n.
        return x.plays > 0 ? x.win_rate * (1 - x.win_rate) / x.plays : 0.0;
      };
      // With 100 plays each, rates of 60 % and 45 % have a margin of about 13.7 points, so only
      // 1.3 of the 15 points count.
      gap -= 1.96 * std::sqrt(variance(s) + variance(*first));
    }
    // The small allowance keeps a gap of exactly kReuseSpread from failing through rounding. The
    // message shows the full gap, not the reduced one.
    if (gap > kReuseSpread + 1e-9) {
      std::snprintf(line, sizeof line, "wins %.0f %%, %.0f points from its first use (stage %d, %.0f %%)",
                    100 * s.win_rate, 100 * std::abs(s.win_rate - first->win_rate), first->stage,
                    100 * first->win_rate);
      problems.push_back(line);
    }
  }
  return problems;
}

}  // namespace

int run_validate_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (!parse(args, o)) {
    err << kUsage;
    return 2;
  }
  std::map<int, std::string> kept;
  if (std::string error; !o.exceptions.empty() && !read_exceptions(o.exceptions, kept, error)) {
    err << "stage validate: " << error << '\n';
    return 1;
  }
  SimRun run;
  run.assets = engine::FileUtils::instance().assets_root();
  std::error_code ec;
  // The error_code form of exists reports a failed lookup as false instead of throwing, so the
  // search for another folder still runs.
  if (run.assets.empty() || !fs::exists(fs::path(run.assets) / "manifest.txt", ec)) run.assets = find_assets_dir();
  const std::vector<int> stages = stages_to_play(o.sample);
  for (int s : stages) run.entries.push_back({s, {}, {}, false});
  run.plays = o.plays;
  run.seed = o.seed;
  run.jobs = o.jobs;
  SimOutcome outcome;
  if (!run_sim_workers(run, outcome, err)) return 1;

  std::map<int, SimStageStats> by_stage;
  std::vector<SimStageStats> all;
  for (size_t e = 0; e < stages.size(); ++e) {
    // Plays come back in entry order, o.plays for each: with 100 plays, the third stage owns 200
    // to 299.
    std::vector<SimPlay> plays(outcome.plays.begin() + static_cast<std::ptrdiff_t>(e * o.plays),
                               outcome.plays.begin() + static_cast<std::ptrdiff_t>((e + 1) * o.plays));
    all.push_back(summarise(stages[e], "", plays));
    by_stage[stages[e]] = all.back();
  }
  nlohmann::ordered_json report;
  report["plays_per_stage"] = o.plays;
  report["seed"] = o.seed;
  report["jobs"] = o.jobs;
  report["stages_played"] = stages.size();
  report["plays"] = stages.size() * static_cast<size_t>(o.plays);
  report["wall_seconds"] = std::round(outcome.wall * 10) / 10;
  report["stages"] = nlohmann::ordered_json::array();
  int failing = 0, kept_failing = 0;
  for (const SimStageStats& s : all) {
    const Fold fold = fold_stage(s.stage);
    // A file's number is also the stage number of its first use, and stages_to_play has put that
    // stage in the run.
    const auto first = fold.fewer_moves > 0 ? by_stage.find(fold.file) : by_stage.end();
    const auto problems = problems_of(s, first == by_stage.end() ? nullptr : &first->second, o.interval);
    const Band band = band_for_stage(s.stage);
    nlohmann::ordered_json j = stats_json(s);
    j["file"] = fold.file;
    j["fewer_moves"] = fold.fewer_moves;
    j["band"] = {band.low, band.high};
    j["problems"] = problems;
    const auto exception = kept.find(s.stage);
    // A listed stage that passes is not marked as kept.
    if (exception != kept.end() && !problems.empty()) j["kept"] = exception->second;
    report["stages"].push_back(j);
    if (problems.empty()) continue;
    if (exception != kept.end()) {
      ++kept_failing;
      out << "kept: ";
    } else {
      ++failing;
    }
    out << "stage " << s.stage << " (map" << (fold.file < 1000 ? "0" : "") << (fold.file < 100 ? "0" : "")
        << (fold.file < 10 ? "0" : "") << fold.file
        << (fold.fewer_moves ? ", " + std::to_string(fold.fewer_moves) + " moves fewer" : "") << "):";
    for (const std::string& p : problems) out << ' ' << p << ';';
    if (exception != kept.end()) out << " kept: " << exception->second;
    out << '\n';
  }
  report["failing"] = failing;
  report["kept"] = kept_failing;
  out << failing << " of " << all.size() << " stages fail";
  if (!o.exceptions.empty()) out << " (" << kept_failing << " more fail but are listed exceptions)";
  out << "; " << report["plays"].get<size_t>() << " plays on " << o.jobs << " workers in "
      << report["wall_seconds"].get<double>() << " s\n";
  // A failed write is remembered rather than returned at once, so the other outputs are still
  // tried.
  bool ok = true;
  if (std::string why; !o.json.empty() && !write_file_atomically(o.json, report.dump(1) + "\n", &why)) {
    err << "stage validate: " << why << '\n';
    ok = false;
  }
  if (!o.plot.empty()) {
    std::string error;
    std::string cycle = o.plot;
    // "out.png" becomes "out-cycle.png"; a name without that ending keeps all of it and gains
    // "-cycle.png".
    if (cycle.size() > 4 && cycle.compare(cycle.size() - 4, 4, ".png") == 0) cycle.resize(cycle.size() - 4);
    cycle += "-cycle";  // the plot by place in the cycle, beside the other
    cycle += ".png";
    if (!write_sim_plot(all, o.plot, &error, true) || !write_cycle_plot(all, cycle, &error)) {
      err << "stage validate: " << error << '\n';
      ok = false;
    }
  }
  // Listed exceptions do not affect the exit code, but a failed write does even when every stage
  // passes.
  return failing == 0 && ok ? 0 : 1;
}

}  // namespace stage
