// `tessolvane-cli sim`: the automatic player plays stages headless at full
// speed, spread over worker processes, and the figures of each stage are
// reported (table on standard output; JSON lines, CSV, a PNG plot and the
// turn-by-turn logs on request). The throughput line and the progress bar go
// to standard error, so the report itself depends only on the options.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "sim"; returns the process exit code.
int run_sim_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The clock (seconds) a play starts from: one per seed, stage number and play, whatever worker plays it.
int64_t sim_play_clock(uint64_t seed, int stage, int play);
