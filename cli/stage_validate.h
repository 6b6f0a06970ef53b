// `tessolvane-cli stage validate`: the whole set (or a sample of it) played
// by the automatic player and held against the bands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace stage {

// args are the words after "stage" (args[0] is "validate").
int run_validate_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace stage
