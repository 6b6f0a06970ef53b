// `stage tune`: the automatic player plays a stage source, and its moves (and,
// when moves alone cannot reach it, its goal count) are set so the win rate
// falls in the stage's band, for the file as it is and for each re-use with
// fewer moves; the target score is set so three stars are within reach, and
// the measured figures go into the source's header comment.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/stage_text.h"

namespace stage {

// The stage numbers a file is played as: its first use, and the re-uses with
// two and three moves fewer (files past 100 only).
std::vector<int> uses_of_file(int file);

// The wins of a probe with plenty of moves, as the moves each win took:
// the share of plays won within m moves.
double share_within(const std::vector<int>& needed, int plays, int moves);

// Moves that put the uses of a file inside their bands as nearly as the probe
// can tell; the re-uses count with their fewer moves.
int choose_moves(const std::vector<int>& needed, int plays, const std::vector<int>& uses, int lowest, int highest);

// Rewrites the moves, goal and target lines of a source and its "# Tuned" comment.
std::string retune_source(const std::string& text, int moves, const std::string& goal_word, int goal_count, int target,
                          const std::string& figures);

// tessolvane-cli stage tune FILE.txt... [--plays N] [--jobs J] [--seed S]
int run_tune_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace stage
