// tessolvane-cli: the headless tools of the game.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/versus_opponent.h"
#include "cli/asset_commands.h"
#include "cli/bounded_read.h"
#include "cli/editor/editor_command.h"
#include "cli/monkey_command.h"
#include "cli/scenario_runner.h"
#include "cli/sim_command.h"
#include "cli/soak_command.h"
#include "cli/stage_commands.h"
#include "cli/texts_commands.h"
#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"
#include "versus/service.h"

namespace {

// Plain text, not derived from the command table in main(): a command added there must be added
// here as well.
constexpr const char* kUsage =
    "usage: tessolvane-cli [--assets DIR] [--version] COMMAND ...\n"
    "  stage decode FILE.dat [-o FILE.txt]   the stage as readable text\n"
    "  stage encode FILE.txt -o FILE.dat     the text back to the 300-byte file\n"
    "  stage check FILE...                   what would build no board or be lost\n"
    "  stage render FILE -o board.png        the board as the game draws it\n"
    "  stage generate TABLE.csv -d DIR       stage sources from the design table\n"
    "  stage tune FILE.txt...                moves and goal set by the automatic player's win rate\n"
    "  stage validate [--sample K]           every stage played and held against its band\n"
    "  stage edit [FILE] [--port N] [--open] the stage editor, a local web page (stage edit --help)\n"
    "  scenario FILE|- [--screenshot OUT.png]  play a script against the game screen\n"
    "  texts dump|check                      every text as JSON lines / measured against its box\n"
    "  texts render --lang N --table T --entry K -o OUT.png   one text as its label draws it\n"
    "  sim [STAGE...] --plays N [...]        the automatic player plays stages (sim --help)\n"
    "  soak PLAYS [--first K] [--max-frames M]  plays with the board check after every turn\n"
    "  monkey N [--seed S]                   N random inputs over every screen, the rules checked after each\n"
    "  asset check FILE [--atlas FILE]       what a sheet, atlas or skeleton holds, and its warnings\n"
    "  asset pose SKELETON.json --atlas FILE --animation NAME --time T [--skin NAME]\n"
    "                                        the bones' local pose at that time, as JSON\n"
    "  versus-service --server URL           pairs players and referees their versus matches on NATS\n";

// Takes the words after the command's name. Either one word, or three with --screenshot in the
// middle, is accepted; "FILE --screenshot" without a picture name leaves `screenshot` empty and
// ends in the usage line.
int run_scenario_command(const std::vector<std::string>& args) {
  std::string screenshot;
  if (args.size() == 3 && args[1] == "--screenshot") screenshot = args[2];
  if (args.size() != 1 && screenshot.empty()) {
    std::cerr << "usage: tessolvane-cli scenario FILE|- [--screenshot OUT.png]\n";
    return 2;
  }
  // A picture needs something to draw on; without one nothing is drawn at all.
  std::unique_ptr<engine::SdlBackend> backend;
  if (!screenshot.empty()) backend = engine::SdlBackend::create_offscreen(720, 1280);
  if (args[0] == "-") return run_scenario(std::cin, "-", backend.get(), screenshot);
  // A hand-written script is a few hundred lines, a monkey's replay of a few
  // million inputs some tens of megabytes; a path that is no regular file, or
  // one larger than any script, is refused rather than read without end.
  constexpr std::size_t kScriptLimit = std::size_t{64} << 20;
  const stage::BoundedRead read = stage::read_bounded(args[0], kScriptLimit);
  if (!read.ok || read.too_large) {
    // Two different failures: `ok` with too_large means the file could be read but exceeds 64 MiB,
    // otherwise the reader's own message tells why. Both return 1, apart from the 2 of a wrong
    // call.
    std::cerr << (read.ok ? args[0] + ": larger than a scenario script can be" : read.message) << '\n';
    return 1;
  }
  std::istringstream script(read.data);
  return run_scenario(script, args[0], backend.get(), screenshot);
}

}  // namespace

// Global options come first, then one command name, and the words after it go to that command
// unread. The result is 2 for a wrong call, 0 for --version or plain help, and otherwise whatever
// the command returns.
int main(int argc, char** argv) {
  // The computer opponent's own process, started by the scenario runner's `opponent bot`.
  if (argc == 5 && std::string(argv[1]) == "--versus-bot")
    return run_versus_bot(argv[4], std::atoll(argv[2]), static_cast<int8_t>(std::atoi(argv[3])), STDOUT_FILENO);
  // CLI11 reads the global options and picks the command; each command reads
  // its own arguments, so their messages stay as they were.
  CLI::App app("the headless tools of the game", "tessolvane-cli");
  // Without a name this removes CLI11's built-in help, which would leave parse() by an exception
  // and be taken for an error below. The plain flag added further down lets main() print its own
  // text.
  app.set_help_flag();
  // No command at all must be allowed, or --version and --help could not stand alone.
  app.require_subcommand(0, 1);
  std::string assets;
  bool help = false, version = false;
  app.add_option("--assets", assets, "folder of the game's assets");
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  using Command = std::function<int(const std::vector<std::string>&)>;
  // The order is shared with `subcommands`: entry i there belongs to entry i here, and the loop
  // that runs the command depends on it.
  const std::vector<std::pair<const char*, Command>> commands = {
      {"asset", [](const auto& a) { return run_asset_command(a, std::cout, std::cerr); }},
      {"stage",
       [](const auto& a) {
         // `stage edit` has a function of its own; the other `stage` words go on together, with
         // the word itself still first.
         if (!a.empty() && a[0] == "edit") return run_stage_edit_command(a, std::cout, std::cerr);
         return run_stage_command(a, std::cout, std::cerr);
       }},
      {"texts", [](const auto& a) { return run_texts_command(a, std::cout, std::cerr); }},
      {"scenario", run_scenario_command},
      {"sim", [](const auto& a) { return run_sim_command(a, std::cout, std::cerr); }},
      {"soak", [](const auto& a) { return run_soak_command(a, std::cout, std::cerr); }},
      {"monkey", [](const auto& a) { return run_monkey_command(a, std::cout, std::cerr); }},
      {"versus-service",
       [](const auto& a) {
         // The pointers refer to the strings in `a`, which outlive the call. The list starts with
         // the first argument, not with a program name.
         std::vector<const char*> argv;
         for (const std::string& s : a) argv.push_back(s.c_str());
         return versus::run_versus_service(static_cast<int>(argv.size()), argv.data());
       }},
  };
  std::vector<CLI::App*> subcommands;
  for (const auto& [name, run] : commands) {
    CLI::App* sub = app.add_subcommand(name);
    sub->prefix_command();  // everything after the command's name is its own
    // Without this `sim --help` would be answered by CLI11 instead of reaching the command as one
    // of its words.
    sub->set_help_flag();
    subcommands.push_back(sub);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  // CLI11 takes a vector of arguments from the back, so the first word must stand last.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    // The message is chosen by the first word alone: "--foo" is an unknown option, "--assets"
    // lacks its folder, and "foo" is an unknown command. With no words the name is empty.
    const std::string first = args.empty() ? "" : args[0];
    if (first.rfind("-", 0) == 0 && first != "--assets")
      std::cerr << "unknown option '" << first << "'\n" << kUsage;
    else if (first == "--assets")
      std::cerr << "option --assets needs a folder\n";
    else
      std::cerr << "unknown command '" << first << "'\n" << kUsage;
    return 2;
  }
  // Goes before the commands, so --version wins even when a command follows it.
  if (version) {
    std::cout << "tessolvane-cli " << TESS_VERSION << "\n";
    return 0;
  }
  // Set before a command runs, so that the command looks for its assets in the chosen folder from
  // the start.
  if (!assets.empty()) engine::FileUtils::instance().set_assets_root(assets);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!subcommands[i]->parsed()) continue;
    // The words after the command's name, without the name: for `stage edit FILE` the first is
    // "edit".
    std::vector<std::string> rest = subcommands[i]->remaining();
    if (commands[i].first == std::string("scenario") && rest.empty()) {
      std::cerr << "usage: tessolvane-cli scenario FILE|- [--screenshot OUT.png]\n";
      return 2;
    }
    return commands[i].second(rest);
  }
  (help ? std::cout : std::cerr) << kUsage;
  // Reached when no command was named. Help that was asked for is output and a success; a bare
  // call gets the same text on the error stream and fails.
  return help ? 0 : 2;
}
