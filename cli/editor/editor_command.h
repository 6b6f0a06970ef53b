// `tessolvane-cli stage edit [FILE] [--port N] [--open]`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "stage" ("edit" first); returns the exit code.
int run_stage_edit_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
