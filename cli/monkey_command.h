// tessolvane-cli monkey: random real inputs from the splash on, through the
// menu, stages, popups, spins, the shop, challenge and versus, with the rules
// checked after every input; every broken rule is reported with a script
// that replays it (tessolvane-cli scenario FILE).
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_monkey_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
