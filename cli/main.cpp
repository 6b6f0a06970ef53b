// tessolvane-cli: the headless tools of the game.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/asset_commands.h"
#include "cli/scenario_runner.h"
#include "cli/sim_command.h"
#include "cli/stage_commands.h"
#include "cli/texts_commands.h"
#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli [--assets DIR] COMMAND ...\n"
    "  stage decode FILE.dat [-o FILE.txt]   the stage as readable text\n"
    "  stage encode FILE.txt -o FILE.dat     the text back to the 300-byte file\n"
    "  stage check FILE...                   what would build no board or be lost\n"
    "  stage render FILE -o board.png        the board as the game draws it\n"
    "  scenario FILE|- [--screenshot OUT.png]  play a script against the game screen\n"
    "  texts dump|check                      every text as JSON lines / measured against its box\n"
    "  texts render --lang N --table T --entry K -o OUT.png   one text as its label draws it\n"
    "  sim [STAGE...] --plays N [...]        the automatic player plays stages (sim --help)\n"
    "  asset check FILE [--atlas FILE]       what a sheet, atlas or skeleton holds, and its warnings\n"
    "  asset pose SKELETON.json --atlas FILE --animation NAME --time T [--skin NAME]\n"
    "                                        the bones' local pose at that time, as JSON\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--assets") {
    engine::FileUtils::instance().set_assets_root(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? std::cerr : std::cout) << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "asset") return run_asset_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "stage") return run_stage_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "texts") return run_texts_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (args[0] == "scenario") {
    std::string screenshot;
    if (args.size() == 4 && args[2] == "--screenshot") screenshot = args[3];
    if (args.size() != 2 && screenshot.empty()) {
      std::cerr << "usage: tessolvane-cli scenario FILE|- [--screenshot OUT.png]\n";
      return 2;
    }
    // A picture needs something to draw on; without one nothing is drawn at all.
    std::unique_ptr<engine::SdlBackend> backend;
    if (!screenshot.empty()) backend = engine::SdlBackend::create_offscreen(720, 1280);
    if (args[1] == "-") return run_scenario(std::cin, "-", backend.get(), screenshot);
    std::ifstream script(args[1]);
    if (!script) {
      std::cerr << args[1] << ": cannot be read\n";
      return 1;
    }
    return run_scenario(script, args[1], backend.get(), screenshot);
  }
  if (args[0] == "sim") return run_sim_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
  std::cerr << "unknown command '" << args[0] << "'\n" << kUsage;
  return 2;
}
