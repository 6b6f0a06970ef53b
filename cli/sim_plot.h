// The difficulty curve of a `sim` run as a PNG: win rate (with its 95 %
// interval) and moves left on a win, over the stage numbers.
#pragma once

#include <string>
#include <vector>

#include "cli/sim_report.h"

// False with the reason in *error when the picture cannot be written.
// `bands`: the target win-rate band of each stage number is drawn under the curve.
bool write_sim_plot(const std::vector<SimStageStats>& stages, const std::string& png_path, std::string* error,
                    bool bands = false);

// The stages past 100 by their place in the ten-stage cycle: each stage's win
// rate as a dot (first uses and re-uses apart), the mean of each place, and
// the target band of each place.
bool write_cycle_plot(const std::vector<SimStageStats>& stages, const std::string& png_path, std::string* error);
