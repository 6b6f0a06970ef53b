// tessolvane-cli soak: the automatic player plays many stages one after the
// other, with the board invariant check after every settled turn; a report
// of stages played, turns, faults and stuck boards. Run under the sanitizers
// by scripts/soak.sh.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_soak_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
