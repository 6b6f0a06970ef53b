// `tessolvane-cli texts dump|check|render`: the translator's tools.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "texts"; returns the process exit code.
int run_texts_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
