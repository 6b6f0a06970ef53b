// The difficulty curve of a `sim` run as a PNG: win rate (with its 95 %
// interval) and moves left on a win, over the stage numbers.
#pragma once

#include <string>
#include <vector>

#include "cli/sim_report.h"

// False with the reason in *error when the picture cannot be written.
bool write_sim_plot(const std::vector<SimStageStats>& stages, const std::string& png_path, std::string* error);
