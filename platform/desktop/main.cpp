// The desktop game: a real window (or none, for tests and tools) around the
// same game the phone runs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app_delegate.h"
#include "autoplay/versus_opponent.h"
#include "board/game_layer.h"
#include "cli/asset_overlay.h"
#include "cli/scenario_runner.h"
#include "cli/stage_file.h"
#include "engine/audio.h"
#include "engine/bounded_read.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/folder_lock.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_size.h"
#include "engine/user_default.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/options.h"
#include "platform/desktop/window_state.h"
#include "versus/child_server.h"
#include "versus/protocol.h"
#include "versus/service.h"

namespace {

// The assets sit next to the build's binaries, or in an installed share folder.
std::string default_assets_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto dir = exe.parent_path();
    for (auto candidate : {dir / "../../assets", dir / "assets", dir / "../share/tessolvane/assets"})
      if (std::filesystem::exists(candidate / "manifest.txt", ec))
        return std::filesystem::weakly_canonical(candidate, ec);
  }
  return "assets";
}

// A script is a few hundred lines.
constexpr std::size_t kScriptLimit = 1 << 20;

constexpr const char* kSandboxStoreKey = "DESKTOP_SANDBOX_STORE";

// "map0012.txt" plays as stage 12; any other name as stage 1.
int16_t stage_index_of_name(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.size() != 7 || stem.rfind("map", 0) != 0) return 0;
  int n = 0;
  for (char c : stem.substr(3)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return static_cast<int16_t>(n >= 1 && n <= 1100 ? n - 1 : 0);
}

// `--stage FILE`: the file stands in for the stage's own in a private assets
// folder, and the game starts straight into it. Without --data the play keeps
// its progress in a throw-away folder, away from the player's saves.
struct DirectStage {
  std::unique_ptr<AssetOverlay> overlay;
  std::string own_data_dir;
  ~DirectStage() {
    std::error_code ec;
    if (!own_data_dir.empty()) std::filesystem::remove_all(own_data_dir, ec);
  }
};

bool prepare_direct_stage(const GameOptions& options, const std::string& assets, DirectStage& direct,
                          std::string& error) {
  const stage::Loaded loaded = stage::load(options.stage_file);
  if (loaded.status != stage::Loaded::Status::ok) {
    error = loaded.message.empty() ? options.stage_file + ": cannot be read" : loaded.message;
    return false;
  }
  const int16_t index = stage_index_of_name(options.stage_file);
  direct.overlay = AssetOverlay::create(assets, &error);
  if (!direct.overlay || !direct.overlay->replace(Board::stage_file_name(0, index, 0), loaded.bytes, &error))
    return false;
  engine::FileUtils::instance().set_assets_root(direct.overlay->root());
  if (options.data_dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-stage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a temporary save folder";
      return false;
    }
    direct.own_data_dir = pattern;
    engine::FileUtils::instance().set_writable_path(pattern);
  }
  set_direct_start({index, options.auto_play});
  return true;
}

// What the desktop host tells the game at start, and how it behaves.
DesktopHostSettings desktop_host_settings(const GameOptions& options) {
  DesktopHostSettings settings;
  settings.locale = locale_from_environment();
  if (!options.language.empty()) {
    DesktopLocale chosen = parse_posix_locale(options.language);
    settings.locale.language = chosen.language;
    if (!chosen.country.empty()) settings.locale.country = chosen.country;
  }
  if (!options.country.empty()) settings.locale.country = options.country;
  settings.version = TESS_VERSION;
  settings.browser = options.browser;
  if (settings.browser.empty()) {
    // $BROWSER may list several programs separated by ':'; the first is used.
    const char* env = std::getenv("BROWSER");
    std::string list = env ? env : "";
    settings.browser = list.substr(0, list.find(':'));
  }
  auto& store = engine::UserDefault::instance();
  if (options.sandbox_store) {
    store.set_bool_for_key(kSandboxStoreKey, *options.sandbox_store);
    store.flush();
  }
  settings.sandbox_store = store.get_bool_for_key(kSandboxStoreKey, false);
  return settings;
}

constexpr const char* kVersusServerKey = "VERSUS_SERVER";
constexpr const char* kVersusNameKey = "VERSUS_NAME";
constexpr const char* kVersusPlayerKey = "VERSUS_PLAYER";

// The NATS server and match service of a game that hosts versus games (--versus-host).
struct VersusHosting {
  std::unique_ptr<versus::ChildServer> server;
  std::unique_ptr<versus::MatchService> service;
};

// Who the player is to the service: an identifier private to this installation, the remembered name and
// the country the game reports.
VersusIdentity versus_identity(const GameOptions& options, const DesktopHostSettings& settings) {
  auto& store = engine::UserDefault::instance();
  VersusIdentity id;
  id.player = store.get_string_for_key(kVersusPlayerKey, "");
  if (!versus::is_token(id.player)) {
    id.player = versus::random_token();
    store.set_string_for_key(kVersusPlayerKey, id.player);
  }
  if (!options.versus_name.empty()) store.set_string_for_key(kVersusNameKey, options.versus_name);
  id.name = store.get_string_for_key(kVersusNameKey, "");
  if (!versus::is_name(id.name)) id.name = "Player " + id.player.substr(0, 4);
  store.flush();
  id.flag = settings.locale.country;
  for (char& c : id.flag) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (!versus::is_flag(id.flag)) id.flag.clear();
  return id;
}

// Connects the host to the match service the options (or the settings file) name, hosting one first when
// asked. False after saying why on the terminal.
bool start_versus(const GameOptions& options, DesktopHost& host, VersusHosting& hosting) {
  auto& store = engine::UserDefault::instance();
  std::string error;
  std::string url = !options.versus_join.empty() ? options.versus_join : options.versus_server;
  if (options.versus_hosting) {
    versus::ChildServerOptions server;
    if (!options.versus_listen.empty()) server.address = options.versus_listen;
    hosting.server = versus::ChildServer::start(server, &error);
    if (!hosting.server) {
      std::fprintf(stderr, "tessolvane: cannot host versus games: %s\n", error.c_str());
      return false;
    }
    versus::ServiceConfig config;
    config.server = hosting.server->url_with_login();
    // The boards the hosted matches are drawn from, as versus-service --boards takes them (all by default).
    if (const char* boards = std::getenv("TESSOLVANE_VERSUS_BOARDS"); boards && *boards)
      versus::parse_boards(boards, config.boards);
    hosting.service = versus::MatchService::start(config, &error);
    if (!hosting.service) {
      std::fprintf(stderr, "tessolvane: cannot host versus games: %s\n", error.c_str());
      return false;
    }
    url = hosting.server->url_with_login();
    // The token is what lets the other player in: it is shown here for them, and for nobody else.
    std::fprintf(stderr,
                 "tessolvane: hosting versus games at %s\n"
                 "tessolvane: for the other player only (the address carries the login token):\n"
                 "tessolvane:   tessolvane --versus-join %s\n",
                 hosting.server->url().c_str(), hosting.server->url_with_login().c_str());
    std::fflush(stderr);
  }
  const bool remembered = url.empty() && !options.versus_hosting;
  if (remembered) url = store.get_string_for_key(kVersusServerKey, "");
  if (url.empty()) return true;  // the computer opponent
  auto connection = connect_versus(url, versus_identity(options, host.settings()), &error);
  if (!connection) {
    std::fprintf(stderr, "tessolvane: %s\n", error.c_str());
    // A remembered server that is down today leaves the computer opponent; one asked for now is an error.
    if (remembered) std::fputs("tessolvane: versus games against the computer this time\n", stderr);
    return remembered;
  }
  host.set_versus_connection(std::move(connection));
  // A server that answered is the one for the next runs too.
  if (!options.versus_server.empty()) {
    store.set_string_for_key(kVersusServerKey, options.versus_server);
    store.flush();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The computer opponent's own process (see versus_opponent.h).
  if (argc == 5 && std::string(argv[1]) == "--versus-bot")
    return run_versus_bot(argv[4], std::atoll(argv[2]), static_cast<int8_t>(std::atoi(argv[3])), STDOUT_FILENO);
  std::string error;
  auto options = parse_game_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "tessolvane: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(kGameUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("tessolvane %s\n", TESS_VERSION);
    return 0;
  }

  auto& files = engine::FileUtils::instance();
  const std::string assets = options->assets_dir.empty() ? default_assets_dir() : options->assets_dir;
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    std::fprintf(stderr, "tessolvane: the assets folder %s is missing; name it with --assets DIR\n", assets.c_str());
    return 1;
  }
  files.set_assets_root(assets);
  if (!options->data_dir.empty()) files.set_writable_path(options->data_dir);
  if (options->clock) engine::clock::set_fixed(*options->clock);
  // One game per data folder: a second one would write its progress over the
  // first one's. It says so and ends; a folder that cannot hold the lock file
  // (read-only) is no reason not to play, and the game says when a save fails.
  // A scenario locks the folder it plays on itself.
  std::unique_ptr<engine::FolderLock> data_lock;
  if (options->scenario.empty()) {
    bool in_use = false;
    data_lock = engine::FolderLock::acquire(files.writable_path(), &error, &in_use);
    if (in_use) {
      std::fprintf(stderr, "tessolvane: %s; close that game first, or start this one with --data DIR\n", error.c_str());
      return 1;
    }
  }
  DirectStage direct;
  if (!options->stage_file.empty() && !prepare_direct_stage(*options, assets, direct, error)) {
    std::fprintf(stderr, "tessolvane: %s\n", error.c_str());
    return 2;
  }

  std::unique_ptr<engine::SdlBackend> backend;
  std::unique_ptr<engine::SdlAudioBackend> audio;
  if (!options->headless) {
    int w = options->width, h = options->height;
    if (w == 0) {
      auto size = engine::phone_window_size();
      w = size.width;
      h = size.height;
    }
    backend = engine::SdlBackend::create_window("tessolvane", w, h, &error);
    if (!backend) {
      std::fprintf(stderr,
                   "tessolvane: no display to open a window on (%s).\n"
                   "Run it under a virtual display, e.g. `xvfb-run -a %s`, or add --headless.\n",
                   error.c_str(), argv[0]);
      return 1;
    }
    // A size asked for on the command line wins over the one kept from the
    // last run.
    if (options->width == 0) restore_window_state(*backend);
    if (options->fullscreen) backend->set_fullscreen(true);
    // Minimised or in another window's shadow, the game rests as a phone's
    // does in the background: paused music, no frames, no processor time. A
    // scripted run (a frame budget or a scenario) keeps going instead: on a
    // shared display another program's window may take the focus for good.
    backend->set_background_on_focus_loss(options->frames < 0 && options->scenario.empty());
    // A window's back buffer is undefined after presenting: keep a copy of the
    // last frame for the screenshot.
    if (!options->screenshot.empty()) backend->set_keep_last_frame(true);
    audio = engine::SdlAudioBackend::open();
    if (audio) engine::AudioEngine::instance().set_backend(audio.get());
  } else if (!options->screenshot.empty()) {
    // A picture of a headless run is drawn on an off-screen surface.
    backend = engine::SdlBackend::create_offscreen(options->width ? options->width : 720,
                                                   options->height ? options->height : 1280);
  }

  // A scripted run (a frame budget or a scenario) shows no hints of the host's own.
  const bool scripted = options->frames >= 0 || !options->scenario.empty();
  DesktopHostSettings host_settings = desktop_host_settings(*options);
  host_settings.versus_hint = !scripted;
  host_settings.versus_log = scripted;
  // Declared before the host: the host's connection to them goes first.
  VersusHosting versus_host;
  DesktopHost host(host_settings);
  host.install();
  if (!start_versus(*options, host, versus_host)) return 2;
  if (options->versus) host.find_match_on_map();

  if (!options->scenario.empty()) {
    std::istringstream file;
    if (options->scenario != "-") {
      // Read as the CLI reads it: a regular file of at most a script's size.
      const engine::BoundedRead read = engine::read_bounded(options->scenario, kScriptLimit);
      if (!read.ok || read.too_large) {
        std::fprintf(stderr, "tessolvane: cannot read scenario %s\n",
                     (read.ok ? options->scenario + ": larger than a scenario script can be" : read.message).c_str());
        return 2;
      }
      file.str(read.data);
    }
    std::istream& script = options->scenario == "-" ? std::cin : file;
    // The frames of a script go by faster than the computer opponent plays: its taps wait for it.
    host.opponent().set_patient(true);
    // A script's start empties the queue again: the host attaches after it.
    // The --lang and --country given apply to the script's game as to a normal start.
    const std::string language = options->language.empty() ? "" : parse_posix_locale(options->language).language;
    int rc = run_scenario(
        script, options->scenario, backend.get(), options->screenshot, [&host] { host.attach(); }, options->data_dir,
        language, options->country);
    host.uninstall();
    engine::AudioEngine::instance().set_backend(nullptr);
    return rc;
  }

  AppDelegate app;
  engine::RunOptions run;
  run.max_frames = options->frames;
  run.screenshot_path = options->screenshot;
  int rc = engine::run_application(app, backend.get(), run);
  if (backend && backend->has_window() && options->width == 0) save_window_state(*backend);
  host.uninstall();
  engine::AudioEngine::instance().set_backend(nullptr);
  return rc;
}
