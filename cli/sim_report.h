// The figures of `tessolvane-cli sim`: what one play gives, what a stage's
// plays add up to, and the report as a table, JSON lines and CSV.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One play as a worker reports it (a plain record: it crosses a pipe).
struct SimPlay {
  uint32_t job = 0;
  uint8_t built = 0;
  uint8_t won = 0;
  uint8_t stuck = 0;
  uint8_t frame_limit = 0;
  int8_t moves_left_on_win = 0;
  int8_t stars = 0;
  int32_t score = 0;
  int32_t turns = 0;
  int64_t frames = 0;
};

// The plays of one stage entry (a stage number, or a stage file played as that number).
struct SimStageStats {
  int stage = 0;
  std::string file;  // empty: the packaged stage
  int plays = 0;
  int built = 0;
  int wins = 0;
  double win_rate = 0, win_rate_low = 0, win_rate_high = 0;  // 95 % Wilson interval
  double moves_left_mean = 0, moves_left_sd = 0;             // over the wins
  double score_mean = 0, score_sd = 0;
  int stars[4] = {};
  double turns_mean = 0;
  double simulated_seconds_mean = 0;
  int stuck = 0;
  int frame_limit = 0;
};

SimStageStats summarise(int stage, const std::string& file, const std::vector<SimPlay>& plays);

nlohmann::ordered_json stats_json(const SimStageStats& s);
void write_csv_header(std::ostream& out);
void write_csv_row(std::ostream& out, const SimStageStats& s);
void write_table_header(std::ostream& out);
void write_table_row(std::ostream& out, const SimStageStats& s);
