// `tessolvane-cli stage decode|encode|check|render`: the stage designer's tools.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "stage"; returns the process exit code.
int run_stage_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Draws the board of a stage as the game shows it (off-screen, 720 x 1280)
// and writes it as PNG; false with the reason in *error.
bool render_stage(const std::string& stage_path, const std::string& png_path, std::string* error);
