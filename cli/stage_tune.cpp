#include "cli/stage_tune.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/asset_paths.h"
#include "cli/bounded_read.h"
#include "cli/sim_report.h"
#include "cli/sim_workers.h"
#include "cli/stage_bands.h"
#include "cli/stage_check.h"
#include "cli/stage_file.h"
#include "cli/stage_generate.h"
#include "engine/atomic_file.h"
#include "engine/file_utils.h"
#include "state/globals.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: tessolvane-cli stage tune FILE.txt... [--plays N] [--jobs J] [--seed S] [--progress]\n"
    "  Plays each mapNNNN source (and its re-uses with 2 and 3 moves fewer) with the automatic\n"
    "  player, sets its moves (and goal count when moves alone cannot) so the win rate of every\n"
    "  use lies in its band, sets the target score within reach of three stars, and writes the\n"
    "  figures into the source's header comment.\n";

// A probe plays with a dozen moves more than the source has (at least 30, at
// most 99): enough that a win shows what the stage needs, yet close enough to
// the tuned count that the automatic player plays as it will then.
constexpr int kProbeMoves = 99;
int probe_moves(int moves) { return std::clamp(moves + 12, 30, kProbeMoves); }
// A stage that would need more moves than this asks for a smaller goal instead.
constexpr int kMostMoves = 50;
constexpr int kProbeRounds = 7, kVerifyRounds = 4;
// Below this many moves a stage is steep (see after_probe).
constexpr int kSteepBelow = 30;

struct Tuning {
  std::string path, text;
  Bytes bytes{};
  int file = 0;
  std::vector<int> uses;
  int count = 0, moves = 0, start_moves = 0;
  std::vector<int> needed;  // moves each probe win took
  int too_easy_at = 0;      // the largest goal count found too easy with the fewest moves
  bool colours_changed = false;
  bool probing = true;
  int probes = 0, verifies = 0;
  // The best verified setting so far.
  double best_cost = 1e9;
  int best_moves = 0;
  std::vector<SimStageStats> best_stats;
  std::vector<std::vector<SimPlay>> best_plays;
  std::vector<int> tried;
};

int fewest_moves(const std::vector<int>& uses) {
  int most = 0;
  for (int s : uses) most = std::max(most, fold_stage(s).fewer_moves);
  return most;
}

Bytes with(const Bytes& b, int moves, int count) {
  Bytes out = b;
  out[offset::moves] = static_cast<uint8_t>(moves);
  out[offset::goal_count] = static_cast<uint8_t>(count);
  return out;
}

// The goal count changed by a factor, kept within what the board holds.
bool scale_goal(Tuning& t, double factor) {
  int next = static_cast<int>(std::lround(t.count * factor));
  if (factor > 1 && next == t.count) ++next;
  next = std::clamp(next, 1, 120);
  if (next == t.count) return false;
  if (!check_stage(with(t.bytes, kProbeMoves, next)).empty()) return false;
  t.count = next;
  return true;
}

// One jewel colour fewer, on the board's first fill and in the refill: bigger
// groups, so specials are made and obstacles fall sooner. The goal's own colour
// stays, and a board keeps at least three colours.
bool fewer_colours(Tuning& t) {
  const int goal_colour =
      t.bytes[offset::goal_kind] >= 1 && t.bytes[offset::goal_kind] <= 6 ? t.bytes[offset::goal_kind] : 0;
  Bytes next = t.bytes;
  for (int at : {offset::initial_weights, offset::refill_weights}) {
    int weight[6], sum = 0;
    for (int i = 0; i < 5; ++i) sum += weight[i] = static_cast<int8_t>(next[at + i]);
    weight[5] = 100 - sum;
    int used = 0, drop = -1;
    for (int i = 0; i < 6; ++i)
      if (weight[i] > 0) {
        ++used;
        if (i + 1 != goal_colour) drop = i;
      }
    if (used <= 3 || drop < 0) return false;
    weight[drop] = 0;
    // The others share the percent evenly (the first ones take what is left over).
    const int share = 100 / (used - 1);
    int extra = 100 - share * (used - 1);
    for (int i = 0; i < 6; ++i)
      if (weight[i] > 0) {
        weight[i] = share + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
      }
    for (int i = 0; i < 5; ++i) next[at + i] = static_cast<uint8_t>(weight[i]);
  }
  if (!check_stage(with(next, kProbeMoves, t.count)).empty()) return false;
  t.bytes = next;
  t.colours_changed = true;
  return true;
}

bool run_plays(const std::vector<SimEntry>& entries, int plays, uint64_t seed, int jobs,
               std::vector<std::vector<SimPlay>>& out, std::ostream& err) {
  out.clear();
  if (entries.empty()) return true;
  SimRun run;
  run.assets = engine::FileUtils::instance().assets_root();
  std::error_code ec;
  if (run.assets.empty() || !fs::exists(fs::path(run.assets) / "manifest.txt", ec)) run.assets = find_assets_dir();
  run.entries = entries;
  run.plays = plays;
  run.seed = seed;
  run.jobs = jobs;
  SimOutcome outcome;
  if (!run_sim_workers(run, outcome, err)) return false;
  for (size_t e = 0; e < entries.size(); ++e)
    out.emplace_back(outcome.plays.begin() + static_cast<std::ptrdiff_t>(e * plays),
                     outcome.plays.begin() + static_cast<std::ptrdiff_t>((e + 1) * plays));
  return true;
}

// After a probe: the moves to verify, or a new goal count to probe again.
void after_probe(Tuning& t, const std::vector<SimPlay>& plays) {
  t.needed.clear();
  for (const SimPlay& p : plays)
    if (p.won) t.needed.push_back(probe_moves(t.start_moves) - p.moves_left_on_win);
  const int n = static_cast<int>(plays.size());
  const int fewer = fewest_moves(t.uses);
  ++t.probes;
  // Even plenty of moves cannot reach the hardest use's band: ask for less.
  double worst_low = 0;
  for (int s : t.uses) worst_low = std::max(worst_low, band_for_stage(s).low);
  if (share_within(t.needed, n, std::min(kMostMoves, probe_moves(t.start_moves)) - fewer) < worst_low + 0.05 &&
      t.probes < kProbeRounds) {
    // Fewer colours when a smaller goal would be too easy again (or there is none).
    const int smaller = std::max(1, static_cast<int>(std::lround(t.count * 0.7)));
    if ((smaller == t.count || smaller <= t.too_easy_at) && fewer_colours(t)) return;
    if (smaller > t.too_easy_at && scale_goal(t, 0.7)) return;
  }
  const int lowest = 5 + fewer;
  t.moves = choose_moves(t.needed, n, t.uses, lowest, std::min(kMostMoves, probe_moves(t.start_moves)));
  // Too easy even with the fewest moves: ask for more.
  if (t.moves == lowest && share_within(t.needed, n, lowest - fewer) > band_for_stage(t.uses.back()).high &&
      t.probes < kProbeRounds) {
    t.too_easy_at = std::max(t.too_easy_at, t.count);
    if (scale_goal(t, 1.4)) return;
  }
  // Few moves make a steep stage: two or three moves fewer would change its
  // win rate by far more than a re-use may differ. A bigger goal with more
  // moves spreads the moves a play needs, so the re-uses stay close.
  if (t.uses.size() > 1 && t.moves < kSteepBelow && t.probes < kProbeRounds) {
    const double spread = share_within(t.needed, n, t.moves) - share_within(t.needed, n, t.moves - fewer);
    const int before = t.count;
    if (spread > kReuseSpread + 0.02 && scale_goal(t, 1.6)) {
      t.start_moves = std::min(kMostMoves, t.moves * t.count / before);
      return;
    }
  }
  t.probing = false;
}

// After a verification: keep the best; move by one when a use is off its band.
void after_verify(Tuning& t, std::vector<std::vector<SimPlay>> plays) {
  std::vector<SimStageStats> stats;
  double cost = 0, signed_off = 0;
  for (size_t u = 0; u < t.uses.size(); ++u) {
    stats.push_back(summarise(t.uses[u], t.path, plays[u]));
    const Band band = band_for_stage(t.uses[u]);
    cost += band.distance(stats.back().win_rate);
    signed_off += stats.back().win_rate > band.high ? 1 : stats.back().win_rate < band.low ? -1 : 0;
  }
  const double spread = stats.front().win_rate - stats.back().win_rate;
  cost += 0.5 * std::max(0.0, spread - kReuseSpread);
  ++t.verifies;
  t.tried.push_back(t.moves);
  if (cost < t.best_cost) {
    t.best_cost = cost;
    t.best_moves = t.moves;
    t.best_stats = stats;
    t.best_plays = std::move(plays);
  }
  if (cost == 0 || t.verifies >= kVerifyRounds || signed_off == 0) return;
  // About five points a move: a use far off its band moves further.
  const int step = std::clamp(static_cast<int>(std::lround(cost / static_cast<double>(t.uses.size()) / 0.05)), 1, 6);
  int next = t.moves + (signed_off > 0 ? -step : step);
  while (std::find(t.tried.begin(), t.tried.end(), next) != t.tried.end() && next != t.moves)
    next += signed_off > 0 ? 1 : -1;
  if (std::find(t.tried.begin(), t.tried.end(), next) != t.tried.end() || next < 1 || next > kMostMoves) return;
  t.moves = next;
}

bool verifying(const Tuning& t) {
  return !t.probing && t.best_cost > 0 && t.verifies < kVerifyRounds &&
         std::find(t.tried.begin(), t.tried.end(), t.moves) == t.tried.end();
}

// Three stars within reach: the target is a score most winning plays of every use pass.
int target_from(const Tuning& t, int current) {
  int target = 999999;
  bool any = false;
  for (const auto& plays : t.best_plays) {
    std::vector<int> scores;
    for (const SimPlay& p : plays)
      if (p.won) scores.push_back(p.score);
    if (scores.empty()) continue;
    std::sort(scores.begin(), scores.end());
    target = std::min(target, scores[static_cast<size_t>(0.6 * static_cast<double>(scores.size() - 1))]);
    any = true;
  }
  if (!any) return current;
  return std::max(1000, target / 100 * 100);
}

std::string percent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + " %"; }

std::string figures_of(const Tuning& t, int plays, uint64_t seed) {
  std::string s = "# Tuned: " + std::to_string(plays) + " plays a use (seed " + std::to_string(seed) + "):";
  for (const SimStageStats& st : t.best_stats) {
    const Band band = band_for_stage(st.stage);
    const int fewer = fold_stage(st.stage).fewer_moves;
    s += "\n# Tuned:   stage " + std::to_string(st.stage) +
         (fewer ? " (" + std::to_string(fewer) + " moves fewer)" : "") + " wins " + percent(st.win_rate) + " (band " +
         std::to_string(static_cast<int>(std::lround(band.low * 100))) + "-" +
         std::to_string(static_cast<int>(std::lround(band.high * 100))) + " %), three stars in " +
         std::to_string(st.stars[3]) + " plays" + (band.holds(st.win_rate) ? "" : "  [outside its band]");
  }
  return s;
}

// The colours and refill lines of a source, from the bytes.
std::string with_weight_lines(const std::string& text, const Bytes& b) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    for (auto [key, at] : {std::pair{"colours", offset::initial_weights}, std::pair{"refill", offset::refill_weights}})
      if (line.rfind(std::string(key) + " ", 0) == 0) {
        line = key;
        for (int i = 0; i < 5; ++i) line += " " + std::to_string(static_cast<int8_t>(b[at + i]));
      }
    out += line + "\n";
  }
  return out;
}

int current_target(const Bytes& b) {
  int v = 0;
  for (int i = 0; i < 6; ++i) {
    const uint8_t c = b[offset::target + i];
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

std::vector<int> uses_of_file(int file) {
  if (file <= 100) return {file};
  return {file, file + 1000, file + 2000};
}

double share_within(const std::vector<int>& needed, int plays, int moves) {
  if (plays <= 0) return 0;
  int n = 0;
  for (int m : needed) n += m <= moves;
  return static_cast<double>(n) / plays;
}

int choose_moves(const std::vector<int>& needed, int plays, const std::vector<int>& uses, int lowest, int highest) {
  int best = highest;
  double best_cost = 1e9;
  for (int m = lowest; m <= highest; ++m) {
    double cost = 0;
    std::vector<double> rates;
    for (int s : uses) {
      const double rate = share_within(needed, plays, m - fold_stage(s).fewer_moves);
      const Band band = band_for_stage(s);
      cost += band.distance(rate) + 0.02 * std::abs(rate - (band.low + band.high) / 2);
      rates.push_back(rate);
    }
    cost += 0.5 * std::max(0.0, rates.front() - rates.back() - kReuseSpread);
    if (cost < best_cost - 1e-12) {
      best_cost = cost;
      best = m;
    }
  }
  return best;
}

std::string retune_source(const std::string& text, int moves, const std::string& goal_word, int goal_count, int target,
                          const std::string& figures) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# Tuned", 0) != 0) lines.push_back(line);
  char target_text[16];
  std::snprintf(target_text, sizeof target_text, "%06d", target);
  size_t insert_at = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& l = lines[i];
    if (insert_at == lines.size() && (l.rfind("# cells:", 0) == 0 || (!l.empty() && l[0] != '#'))) insert_at = i;
    if (l.rfind("moves ", 0) == 0) l = "moves " + std::to_string(moves);
    if (l.rfind("goal ", 0) == 0) l = "goal " + goal_word + " " + std::to_string(goal_count);
    if (l.rfind("target ", 0) == 0) l = std::string("target ") + target_text;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), figures);
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

int run_tune_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int plays = 100, jobs = default_jobs();
  uint64_t seed = 1;
  std::vector<Tuning> tunings;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--plays" || a == "--jobs" || a == "--seed") && i + 1 < args.size()) {
      const std::string& v = args[++i];
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      const uint64_t most = a == "--jobs" ? static_cast<uint64_t>(kMostJobs) : 100000;
      if (ec != std::errc() || p != v.data() + v.size() || (a != "--seed" && (n < 1 || n > most))) {
        err << kUsage;
        return 2;
      }
      if (a == "--seed")
        seed = n;
      else
        (a == "--plays" ? plays : jobs) = static_cast<int>(n);
      continue;
    }
    if (a == "--progress") {
      set_sim_progress_lines(true);
      continue;
    }
    Tuning t;
    t.path = a;
    t.file = stage_number_of(fs::path(a).stem().string());
    if (t.file < 1 || t.file > fold_stage(kStageCount).file) {
      err << a << ": not a mapNNNN.txt source of a packaged file (map0001..map"
          << std::to_string(fold_stage(kStageCount).file) << ")\n";
      return 1;
    }
    const BoundedRead read = read_bounded(a, kTextLimit);
    if (!read.ok || read.too_large) {
      err << (read.ok ? a + ": more than a stage text can hold" : read.message) << '\n';
      return 1;
    }
    t.text = read.data;
    TextError error;
    const auto bytes = from_text(t.text, &error);
    if (!bytes) {
      err << a << ": not a readable mapNNNN.txt source (" << error.message << ")\n";
      return 1;
    }
    t.bytes = *bytes;
    t.count = static_cast<int8_t>(t.bytes[offset::goal_count]);
    t.start_moves = static_cast<int8_t>(t.bytes[offset::moves]);
    t.uses = uses_of_file(t.file);
    tunings.push_back(std::move(t));
  }
  if (tunings.empty()) {
    err << kUsage;
    return 2;
  }

  // Every file is probed and verified side by side, so all workers stay busy.
  for (bool any = true; any;) {
    std::vector<SimEntry> entries;
    std::vector<size_t> owner;
    for (size_t i = 0; i < tunings.size(); ++i) {
      Tuning& t = tunings[i];
      if (t.probing) {
        entries.push_back({t.uses.front(), t.path, with(t.bytes, probe_moves(t.start_moves), t.count), true});
        owner.push_back(i);
      } else if (verifying(t)) {
        for (int s : t.uses) {
          entries.push_back({s, t.path, with(t.bytes, t.moves, t.count), true});
          owner.push_back(i);
        }
      }
    }
    any = !entries.empty();
    if (!any) break;
    std::vector<std::vector<SimPlay>> results;
    if (!run_plays(entries, plays, seed, jobs, results, err)) return 1;
    for (size_t e = 0; e < entries.size();) {
      Tuning& t = tunings[owner[e]];
      if (t.probing) {
        after_probe(t, results[e]);
        ++e;
      } else {
        std::vector<std::vector<SimPlay>> per_use(results.begin() + static_cast<std::ptrdiff_t>(e),
                                                  results.begin() + static_cast<std::ptrdiff_t>(e + t.uses.size()));
        e += t.uses.size();
        after_verify(t, std::move(per_use));
      }
    }
  }

  int outside = 0;
  for (Tuning& t : tunings) {
    const int target = target_from(t, current_target(t.bytes));
    std::string text = retune_source(t.text, t.best_moves, goal_word(t.bytes[offset::goal_kind]), t.count, target,
                                     figures_of(t, plays, seed));
    if (t.colours_changed) text = with_weight_lines(text, t.bytes);
    // The designer may have edited the source while it was played: that
    // work is kept, and the figures are not written over it.
    const BoundedRead now = read_bounded(t.path, kTextLimit);
    if (!now.ok || now.too_large || now.data != t.text) {
      err << t.path << ": changed while it was tuned; left as it is now\n";
      return 1;
    }
    std::string why;
    if (!write_file_atomically(t.path, text, &why)) {
      err << why << '\n';
      return 1;
    }
    out << t.path << ": moves " << t.best_moves << " goal " << t.count << " target " << target;
    for (const SimStageStats& s : t.best_stats) {
      out << "  " << s.stage << ":" << percent(s.win_rate);
      if (!band_for_stage(s.stage).holds(s.win_rate)) {
        out << "(off)";
        ++outside;
      }
    }
    out << '\n';
  }
  out << outside << " uses outside their bands\n";
  return 0;
}

}  // namespace stage
