/*
 * Boils the plays of one stage down to a SimStageStats and prints it as JSON, as a CSV row or as a
 * table row. summarise does all the arithmetic, and the writers only format. The CSV takes its
 * decimal figures from stats_json, so both formats show the same rounded values, while the table
 * rounds on its own.
 */
#include "cli/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Keeps running sums instead of the values. With nothing added the mean is 0, so a stage that was
// never won reports 0 moves left.
struct Spread {
  double sum = 0, sum_sq = 0;
  int n = 0;
  void add(double v) {
    sum += v;
    sum_sq += v * v;
    ++n;
  }
  double mean() const { return n ? sum / n : 0; }
  // The sample standard deviation; 0 below two values.
  double sd() const {
    if (n < 2) return 0;
    // For 2, 4 and 6 the sum is 12 and the sum of squares 56: (56 - 144 / 3) / 2 = 4, a deviation
    // of 2.
    const double var = (sum_sq - sum * sum / n) / (n - 1);
    // Rounding can leave a tiny negative variance when the values are nearly equal, and its square
    // root would be NaN.
    return var > 0 ? std::sqrt(var) : 0;
  }
};

// Four decimals are plenty, and keep the reports short and stable to read.
double rounded(double v) { return std::round(v * 10000) / 10000; }

}  // namespace

SimStageStats summarise(int stage, const std::string& file, const std::vector<SimPlay>& plays) {
  SimStageStats s;
  s.stage = stage;
  s.file = file;
  Spread moves, score, turns, seconds;
  for (const SimPlay& p : plays) {
    ++s.plays;
    // A play without a board still counts in plays, and so lowers the win rate, but adds nothing
    // to the means, stars or stuck count.
    if (!p.built) continue;
    ++s.built;
    if (p.won) {
      ++s.wins;
      moves.add(p.moves_left_on_win);
    }
    score.add(p.score);
    turns.add(p.turns);
    seconds.add(static_cast<double>(p.frames) / 60.0);
    // The range check guards the array index; a star count outside 0 to 3 is counted nowhere.
    if (p.stars >= 0 && p.stars <= 3) ++s.stars[p.stars];
    s.stuck += p.stuck;
    s.frame_limit += p.frame_limit;
  }
  if (s.plays > 0) {
    // Wilson score interval: sound at 0 and 100 % and for few plays.
    const double n = s.plays, p = s.wins / n, z = 1.96, z2 = z * z;
    // Ten wins in ten plays give a centre of 0.861 and a half width of 0.139, so the interval runs
    // from 72.2 to 100 %, not from 100 to 100.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    s.win_rate = p;
    s.win_rate_low = std::max(0.0, centre - half);
    s.win_rate_high = std::min(1.0, centre + half);
  }
  s.moves_left_mean = moves.mean();
  s.moves_left_sd = moves.sd();
  s.score_mean = score.mean();
  s.score_sd = score.sd();
  s.turns_mean = turns.mean();
  s.simulated_seconds_mean = seconds.mean();
  return s;
}

// ordered_json keeps the keys in the order they are added here, which is the order on the output
// line.
nlohmann::ordered_json stats_json(const SimStageStats& s) {
  nlohmann::ordered_json j;
  j["stage"] = s.stage;
  j["plays"] = s.plays;
  j["wins"] = s.wins;
  j["win_rate"] = rounded(s.win_rate);
  j["win_rate_low"] = rounded(s.win_rate_low);
  j["win_rate_high"] = rounded(s.win_rate_high);
  j["moves_left_mean"] = rounded(s.moves_left_mean);
  j["moves_left_sd"] = rounded(s.moves_left_sd);
  j["score_mean"] = rounded(s.score_mean);
  j["score_sd"] = rounded(s.score_sd);
  j["stars"] = {s.stars[0], s.stars[1], s.stars[2], s.stars[3]};
  j["turns_mean"] = rounded(s.turns_mean);
  j["simulated_seconds_mean"] = rounded(s.simulated_seconds_mean);
  j["stuck"] = s.stuck;
  j["frame_limit"] = s.frame_limit;
  j["unbuilt"] = s.plays - s.built;
  if (!s.file.empty()) j["file"] = s.file;
  return j;
}

void write_csv_header(std::ostream& out) {
  // These names must stay in step with the order in which write_csv_row writes its values.
  out << "stage,plays,wins,win_rate,win_rate_low,win_rate_high,moves_left_mean,moves_left_sd,score_mean,score_sd,"
         "stars0,stars1,stars2,stars3,turns_mean,simulated_seconds_mean,stuck,frame_limit,unbuilt,file\n";
}

void write_csv_row(std::ostream& out, const SimStageStats& s) {
  const nlohmann::ordered_json j = stats_json(s);
  out << s.stage << ',' << s.plays << ',' << s.wins;
  for (const char* key :
       {"win_rate", "win_rate_low", "win_rate_high", "moves_left_mean", "moves_left_sd", "score_mean", "score_sd"})
    out << ',' << j[key].dump();
  for (int c : s.stars) out << ',' << c;
  out << ',' << j["turns_mean"].dump() << ',' << j["simulated_seconds_mean"].dump() << ',' << s.stuck << ','
      << s.frame_limit << ',' << (s.plays - s.built) << ',';
  // A file name with a comma or quote is quoted.
  if (s.file.find_first_of(",\"") == std::string::npos) {
    out << s.file;
  } else {
    out << '"';
    // Inside quotes, a quote is written twice: a"b becomes "a""b".
    for (char c : s.file) out << (c == '"' ? "\"\"" : std::string(1, c));
    out << '"';
  }
  out << '\n';
}

void write_table_header(std::ostream& out) {
  out << "stage  plays  wins   win%   95% interval   moves left     score (sd)        stars 0/1/2/3    turns   "
         "sim s  stuck\n";
}

void write_table_row(std::ostream& out, const SimStageStats& s) {
  char line[256];
  // The widths are minimums, so a large score pushes its row out of line but is not cut.
  std::snprintf(line, sizeof line,
                "%5d  %5d  %4d  %5.1f  %5.1f - %5.1f  %5.1f (%4.1f)  %7.0f (%6.0f)  %3d/%3d/%3d/%3d  %6.1f  %6.1f  %5d",
                s.stage, s.plays, s.wins, 100 * s.win_rate, 100 * s.win_rate_low, 100 * s.win_rate_high,
                s.moves_left_mean, s.moves_left_sd, s.score_mean, s.score_sd, s.stars[0], s.stars[1], s.stars[2],
                s.stars[3], s.turns_mean, s.simulated_seconds_mean, s.stuck);
  out << line;
  if (s.plays != s.built) out << "  (" << (s.plays - s.built) << " built no board)";
  // The file name is added outside the fixed buffer, so its length does not matter.
  if (!s.file.empty()) out << "  " << s.file;
  out << '\n';
}
