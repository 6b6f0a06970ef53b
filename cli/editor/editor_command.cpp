#include "cli/editor/editor_command.h"

#include <signal.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>

#include "cli/asset_paths.h"
#include "cli/bounded_read.h"
#include "cli/editor/editor_jobs.h"
#include "cli/editor/editor_server.h"
#include "engine/file_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli stage edit [FILE] [--port N] [--open]\n"
    "  Serves the stage editor on 127.0.0.1 (any free port unless --port) at an address with a\n"
    "  token of its own, printed here; --open shows it in the desktop's browser ($BROWSER, else\n"
    "  xdg-open). The page opens and saves FILE and the stage files it names in this folder.\n"
    "  Ctrl-C stops it, and the game windows and runs it started.\n";

// The game binary: beside this program once installed, in its own folder of the build tree.
std::string game_beside(const fs::path& self) {
  std::error_code ec;
  for (const fs::path& candidate :
       {self.parent_path() / "tessolvane", self.parent_path() / ".." / "platform" / "desktop" / "tessolvane"})
    if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  return {};
}

void open_in_browser(const std::string& url, std::ostream& err) {
  // $BROWSER may list several programs separated by ':'; the first is used.
  const char* env = std::getenv("BROWSER");
  std::string browser = env ? std::string(env).substr(0, std::string(env).find(':')) : "";
  if (browser.empty()) browser = "xdg-open";
  const pid_t pid = stage_editor::spawn_child({browser, url}, -1, -1, true);
  if (pid < 0) {
    err << "stage edit: cannot start " << browser << "; open the address by hand\n";
    return;
  }
  // The launcher usually hands over to a running browser and ends at once.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

int run_stage_edit_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  stage_editor::EditorOptions options;
  bool open = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--open") {
      open = true;
    } else if (a == "--port") {
      int port = 0;
      const std::string v = i + 1 < args.size() ? args[++i] : "";
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
      if (ec != std::errc() || p != v.data() + v.size() || port < 1 || port > 65535) {
        err << "stage edit: --port takes a port 1..65535\n" << kUsage;
        return 2;
      }
      options.port = port;
    } else if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a.rfind("-", 0) != 0 && options.given.empty()) {
      options.given = a;
    } else {
      err << "stage edit: unknown argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  std::error_code ec;
  // A file named that exists is read as any other: a folder, a device or a
  // FIFO is refused before the page is served (a missing one is a new stage).
  if (!options.given.empty() && fs::exists(options.given, ec)) {
    const stage::BoundedRead read = stage::read_bounded(options.given, stage::kTextLimit);
    if (!read.ok) {
      err << "stage edit: " << read.message << '\n';
      return 1;
    }
  }
  options.folder = fs::current_path(ec).string();
  options.assets = engine::FileUtils::instance().assets_root();
  if (options.assets.empty() || !fs::exists(fs::path(options.assets) / "manifest.txt", ec))
    options.assets = find_assets_dir();
  if (!fs::exists(fs::path(options.assets) / "editor" / "index.html", ec)) {
    err << "stage edit: no editor page in the assets folder " << options.assets << '\n';
    return 1;
  }
  options.assets = fs::weakly_canonical(options.assets, ec).string();
  engine::FileUtils::instance().set_assets_root(options.assets + "/");
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  options.cli_path = self.string();
  options.game_path = game_beside(self);

  // The stop signals are taken by this thread alone, with sigwait below;
  // the server's threads start with them blocked.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, s);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  stage_editor::EditorServer server(options);
  std::string error;
  if (!server.start(&error)) {
    err << "stage edit: " << error << '\n';
    return 1;
  }
  out << "stage editor: " << server.address() << std::endl;
  if (options.game_path.empty()) err << "stage edit: no game binary beside this program: the play buttons fail\n";
  if (open) open_in_browser(server.address(), err);
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  server.stop();
  return 0;
}
