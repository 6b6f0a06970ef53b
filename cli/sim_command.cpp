/*
 * Turns the command's words into a list of stage entries, has them played by the workers and
 * writes the figures out. Control runs one way: parse fills Options, plan_entries makes the
 * SimEntry list, run_sim_workers returns one flat list of plays, and the report loop cuts that
 * list up by entry. The order of the entries therefore fixes the order of the table, JSON, CSV and
 * log. Playing starts after the arguments and the given stage files have been accepted.
 * sim_play_clock stands apart and computes a play's start clock from its arguments alone.
 */
#include "cli/sim_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "board/game_layer.h"
#include "cli/asset_paths.h"
#include "cli/sim_plot.h"
#include "cli/sim_report.h"
#include "cli/sim_workers.h"
#include "cli/stage_file.h"
#include "engine/atomic_file.h"
#include "engine/file_utils.h"
#include "state/globals.h"

namespace fs = std::filesystem;

namespace {

// Goes to out for --help and to err after an argument error. The 5000 is plain text, so it has to
// be changed by hand together with kStageCount.
constexpr const char* kUsage =
    "usage: tessolvane-cli sim [STAGE...|--range A-B] [--file F.dat...] [--mode stage|challenge] --plays N\n"
    "                          [--seed S] [--jobs J] [--max-frames M] [--json OUT] [--csv OUT] [--plot OUT.png]\n"
    "                          [--log OUT] [--progress]\n"
    "  STAGE: stage numbers as the player sees them (1..5000); none: every packaged stage.\n"
    "  --file: stage files (binary or text) played in place of the packaged ones, as the stage numbers given\n"
    "          (default: the number in the file's name).  --log: every play turn by turn.\n"
    "  --progress: \"progress DONE/TOTAL\" lines on standard error in place of the bar.\n";

// Accepts a number only when from_chars uses up the whole text, so "12x", "+5", " 7" and "" all
// give nullopt. A value too large for int64_t is refused through ec before the bounds are
// compared.
std::optional<int64_t> parse_int(const std::string& text, int64_t lowest, int64_t highest) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lowest || value > highest) return std::nullopt;
  return value;
}

// "map0012.dat" or "map0012.txt" is stage 12; anything else stage 1.
int stage_of_file_name(const std::string& path) {
  const std::string stem = fs::path(path).stem().string();
  // Seven characters are "map" and four digits. Leading zeros are read as decimal, and a number
  // outside 1..kStageCount falls through to stage 1.
  if (stem.size() == 7 && stem.rfind("map", 0) == 0)
    if (auto n = parse_int(stem.substr(3), 1, kStageCount)) return static_cast<int>(*n);
  return 1;
}

// Every packaged map file, as stage numbers.
std::vector<int> packaged_stages(const std::string& assets) {
  std::vector<int> stages;
  std::error_code ec;
  // With the error code given, a data folder that cannot be opened yields an empty list here
  // instead of an exception.
  for (const auto& entry : fs::directory_iterator(fs::path(assets) / "data", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 11 && name.rfind("map", 0) == 0 && name.substr(7) == ".dat")
      if (auto n = parse_int(name.substr(3, 4), 1, kStageCount)) stages.push_back(static_cast<int>(*n));
  }
  // A directory is listed in no particular order; sorting keeps the report the same from machine
  // to machine.
  std::sort(stages.begin(), stages.end());
  return stages;
}

// Holds the parsed command line. A plays or jobs value of 0 means "not given": parse refuses the
// first and replaces the second by default_jobs(). An empty output name means that output is not
// wanted. The stages keep the order and the duplicates they were typed with.
struct Options {
  std::vector<int> stages;
  std::vector<std::string> files;
  int8_t mode = 0;
  int plays = 0;
  uint64_t seed = 1;
  int jobs = 0;
  int64_t max_frames = 216000;
  std::string json, csv, plot, log;
};

// Walks the words once from left to right. Stage numbers, ranges and files add up over the line,
// while for the other options the last value wins. On false the reason and the usage text are
// already on err.
bool parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  auto bad = [&](const std::string& what) {
    err << "sim: " << what << '\n' << kUsage;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--range") {
      if (!value(v)) return bad("--range needs A-B");
      // Splits at the first dash: "10-20" gives 10 and 20, while "-5-7" has an empty left part and
      // is refused.
      const size_t dash = v.find('-');
      auto lo = dash == std::string::npos ? std::nullopt : parse_int(v.substr(0, dash), 1, kStageCount);
      auto hi = dash == std::string::npos ? std::nullopt : parse_int(v.substr(dash + 1), 1, kStageCount);
      if (!lo || !hi || *lo > *hi) return bad("bad range '" + v + "' (A-B within 1..5000)");
      for (int64_t s = *lo; s <= *hi; ++s) o.stages.push_back(static_cast<int>(s));
    } else if (a == "--file") {
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.files.push_back(args[++i]);
      if (o.files.empty()) return bad("--file needs stage files");
    } else if (a == "--progress") {
      // Takes effect at once through a process-wide setting and leaves no trace in Options.
      set_sim_progress_lines(true);
    } else if (a == "--mode") {
      if (!value(v) || (v != "stage" && v != "challenge")) return bad("--mode is stage or challenge");
      o.mode = v == "stage" ? 0 : 1;
    } else if (a == "--plays" || a == "--jobs" || a == "--max-frames" || a == "--seed") {
      if (!value(v)) return bad(a + " needs a number");
      // Each option has its own upper limit. Only the seed may be 0, and it stops at INT64_MAX
      // because parse_int works in signed 64 bits.
      const int64_t top = a == "--plays" ? 1000000 : a == "--jobs" ? kMostJobs : a == "--seed" ? INT64_MAX : 100000000;
      auto n = parse_int(v, a == "--seed" ? 0 : 1, top);
      if (!n) return bad("bad number '" + v + "' for " + a);
      if (a == "--plays") o.plays = static_cast<int>(*n);
      if (a == "--jobs") o.jobs = static_cast<int>(*n);
      if (a == "--max-frames") o.max_frames = *n;
      if (a == "--seed") o.seed = static_cast<uint64_t>(*n);
    } else if (a == "--json" || a == "--csv" || a == "--plot" || a == "--log") {
      if (!value(v)) return bad(a + " needs a file name");
      (a == "--json" ? o.json : a == "--csv" ? o.csv : a == "--plot" ? o.plot : o.log) = v;
    } else if (auto n = parse_int(a, 1, kStageCount)) {
      o.stages.push_back(static_cast<int>(*n));
    } else {
      return bad("unknown argument '" + a + "'");
    }
  }
  if (o.plays < 1) return bad("--plays N is needed");
  if (o.jobs < 1) o.jobs = default_jobs();
  return true;
}

// Stage numbers count from 1 for the player, but the board's index counts from 0: stage 12 asks
// for index 11.
std::string stage_file_for(int stage) { return Board::stage_file_name(0, static_cast<int16_t>(stage - 1), 0); }

// The stage entries to play, in report order; false when a file cannot be read.
bool plan_entries(const Options& o, const std::string& assets, std::vector<SimEntry>& entries, std::ostream& err) {
  if (!o.files.empty()) {
    for (const std::string& file : o.files) {
      const stage::Loaded loaded = stage::load(file);
      if (loaded.status != stage::Loaded::Status::ok) {
        err << "sim: " << (loaded.message.empty() ? file + ": cannot be read" : loaded.message) << '\n';
        return false;
      }
      // Every file is paired with every stage number. Files a and b with stages 3 and 4 give a as
      // 3, a as 4, b as 3, b as 4. The loaded bytes travel in the entry.
      const std::vector<int> numbers = o.stages.empty() ? std::vector<int>{stage_of_file_name(file)} : o.stages;
      for (int n : numbers) entries.push_back({n, file, loaded.bytes, true});
    }
    return true;
  }
  std::vector<int> numbers = o.stages;
  // Without stage numbers, stage mode plays all packaged stages, while challenge mode plays a
  // single entry numbered 1.
  if (numbers.empty()) numbers = o.mode == 0 ? packaged_stages(assets) : std::vector<int>{1};
  for (int n : numbers) {
    // Only stage mode looks for a packaged file. A missing one is reported and skipped so that the
    // rest of a range still runs, unlike an unreadable --file, which ends the command.
    if (o.mode == 0) {
      const std::string name = stage_file_for(n);
      std::error_code ec;
      if (!fs::exists(fs::path(assets) / name, ec)) {
        err << "sim: stage " << n << " has no stage file (" << name << "); skipped\n";
        continue;
      }
    }
    entries.push_back({n, {}, {}, false});
  }
  return true;
}

bool write_text(const std::string& path, const std::string& text, std::ostream& err) {
  std::string why;
  if (write_file_atomically(path, text, &why)) return true;
  err << "sim: " << why << '\n';
  return false;
}

}  // namespace

// The same three numbers give the same clock, so neither the job count nor the order of play
// changes it. The file and the mode take no part: two files played as one stage number get equal
// clocks and can be compared play by play.
int64_t sim_play_clock(uint64_t seed, int stage, int play) {
  // Spreads every input bit over the result, so neighbouring seeds and plays end up far apart.
  // Unsigned overflow wraps by definition, which keeps the values equal on all platforms.
  auto mix = [](uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  // The shift keeps stage and play in separate bits, since --plays stops at 1000000, below 2^24 =
  // 16777216. Stage 2, play 3 becomes 33554435 before it is combined with the mixed seed.
  const uint64_t h = mix(mix(seed) ^ (static_cast<uint64_t>(stage) << 24) ^ static_cast<uint64_t>(play));
  // A time of day between 2001 and 2033, as a device clock would read.
  return 1000000000 + static_cast<int64_t>(h % 1000000000ull);
}

// Returns 2 for bad arguments, 1 when the assets, the plan, the run or an output fails, and 0
// otherwise.
int run_sim_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  Options o;
  if (!parse(args, o, err)) return 2;
  std::string assets = engine::FileUtils::instance().assets_root();
  std::error_code ec;
  // The engine's own root is used only if it holds a manifest; otherwise the search result
  // replaces it and has to pass the same test below.
  if (assets.empty() || !fs::exists(fs::path(assets) / "manifest.txt", ec)) assets = find_assets_dir();
  if (!fs::exists(fs::path(assets) / "manifest.txt", ec)) {
    err << "sim: no generated assets in " << assets << '\n';
    return 1;
  }

  SimRun run;
  run.assets = assets;
  run.mode = o.mode;
  run.plays = o.plays;
  run.seed = o.seed;
  run.jobs = o.jobs;
  run.max_frames = o.max_frames;
  run.want_logs = !o.log.empty();
  if (!plan_entries(o, assets, run.entries, err)) return 1;
  if (run.entries.empty()) {
    err << "sim: nothing to play\n";
    return 1;
  }

  SimOutcome outcome;
  if (!run_sim_workers(run, outcome, err)) return 1;

  std::vector<SimStageStats> stats;
  write_table_header(out);
  std::string json, csv_text, log_text;
  for (size_t e = 0; e < run.entries.size(); ++e) {
    const SimEntry& entry = run.entries[e];
    // The plays lie entry after entry, o.plays for each. With 100 plays, entry 2 owns 200 to 299.
    // The logs use the same index but are read only when they were asked for.
    std::vector<SimPlay> plays(outcome.plays.begin() + static_cast<std::ptrdiff_t>(e * o.plays),
                               outcome.plays.begin() + static_cast<std::ptrdiff_t>((e + 1) * o.plays));
    stats.push_back(summarise(entry.stage, entry.file, plays));
    write_table_row(out, stats.back());
    json += stats_json(stats.back()).dump() + "\n";
    for (int p = 0; p < o.plays && run.want_logs; ++p) log_text += outcome.logs[e * o.plays + static_cast<size_t>(p)];
  }
  bool ok = true;
  // Each output is tried even after another has failed; ok remembers any failure for the exit
  // code.
  if (!o.json.empty()) ok &= write_text(o.json, json, err);
  if (!o.csv.empty()) {
    std::ostringstream csv;
    write_csv_header(csv);
    for (const SimStageStats& s : stats) write_csv_row(csv, s);
    ok &= write_text(o.csv, csv.str(), err);
  }
  if (!o.log.empty()) ok &= write_text(o.log, log_text, err);
  if (!o.plot.empty()) {
    std::string error;
    if (!write_sim_plot(stats, o.plot, &error)) {
      err << "sim: " << error << '\n';
      ok = false;
    }
  }
  // The table is pushed out first, so that on a shared terminal the throughput line follows it.
  out.flush();
  write_throughput(outcome, err);
  return ok ? 0 : 1;
}
