// Scenario scripts of any content against the real game screen: each line is
// run or refused with a message naming it, and nothing the sanitizers see
// goes wrong. Scripts that name paths (`data`, `stage`), ask for long runs,
// start another game process (`opponent`) or wait for one (`await`) are
// skipped, so the target neither writes outside its scratch folder, nor
// spends its time waiting, nor starts copies of itself.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/scenario_runner.h"
#include "engine/file_utils.h"
#include "fuzz_assets.h"
#include "fuzz_support.h"

namespace {

bool worth_running(const std::string& script) {
  if (script.find('/') != std::string::npos || script.find("data") != std::string::npos ||
      script.find("stage ") != std::string::npos || script.find("opponent") != std::string::npos ||
      script.find("await") != std::string::npos)
    return false;
  int digits = 0;  // a number of more than 4 digits asks for a long run
  for (char c : script) {
    digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
    if (digits > 4) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (size > 2000 || !worth_running(script)) return 0;
  engine::FileUtils::instance().set_assets_root(fuzz::assets_dir());
  ScenarioOptions options;
  options.assets_dir = fuzz::assets_dir();
  std::istringstream in(script);
  std::ostringstream out, err;
  int status;
  {
    ScenarioRunner runner(options, out, err);
    status = runner.run(in, "fuzz.scn");
  }
  if (status != 0 && err.str().empty()) fuzz::broken("a script failed without saying why");
  return 0;
}
