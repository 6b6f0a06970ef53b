#include "platform/desktop/options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/clock.h"
#include "versus/protocol.h"

const char* const kGameUsage =
    "usage: tessolvane [options]\n"
    "  --headless          run without a window (no display needed)\n"
    "  --frames N          quit after N frames (60 frames = 1 s)\n"
    "  --screenshot FILE   write the last frame as PNG\n"
    "  --data DIR          writable directory for the save files\n"
    "  --assets DIR        folder of the game's assets\n"
    "  --size WxH          window size in pixels\n"
    "  --clock SECONDS     fix the wall clock the game sees (reproducible runs)\n"
    "  --lang CODE         device language the game is told, e.g. ko, ja, zh_TW, pt_BR\n"
    "                      (default: the system locale)\n"
    "  --country CODE      country code the game is told, e.g. KR (default: the system locale)\n"
    "  --scenario FILE     play a scenario script (as tessolvane-cli scenario) in the window\n"
    "  --browser COMMAND   program that opens links (default: $BROWSER; none: links do nothing)\n"
    "  --sandbox-store on|off  purchases and rewarded adverts credit test gold (remembered; off at first)\n"
    "  --fullscreen        start full screen (F11 or Alt+Enter switch at any time)\n"
    "  --version           the game's version\n"
    "  --stage FILE        start straight into the stage of FILE (text or binary stage file), with\n"
    "                      its own throw-away save folder unless --data is given\n"
    "  --auto              with --stage: the automatic player plays it (the HUD's AUTO switch)\n"
    "  --versus            ask for a versus match as soon as the world map shows (on the map, V does)\n"
    "  --versus-server URL versus games against players anywhere, through the match service on the NATS\n"
    "                      server at URL (nats://TOKEN@host:4222, nats://USER:PASSWORD@host:4222,\n"
    "                      tls://...); remembered in the settings file as VERSUS_SERVER\n"
    "  --versus-host       host versus games on this machine: a NATS server and the match service,\n"
    "                      on the loopback address unless --versus-listen names another; the address\n"
    "                      and token for the other player are printed on the terminal\n"
    "  --versus-listen ADDRESS  where --versus-host listens, e.g. a LAN address 192.168.1.20\n"
    "  --versus-join URL   versus games on the server another desktop hosts (the URL it printed)\n"
    "  --versus-name NAME  the name the opponent sees (remembered)\n"
    "  --help              this text\n";

namespace {
// from_chars stops at the first character that doesn't fit, so the end test is what refuses "60x".
// Empty text, a leading space or plus sign and a number too large for T fail as well.
template <typename T>
bool parse_number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Compares ASCII ranges, so the answer doesn't depend on the process locale. max_length counts
// separators too.
bool is_letters(const std::string& text, size_t max_length, bool allow_separator) {
  if (text.empty() || text.size() > max_length) return false;
  for (char c : text) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(allow_separator && (c == '_' || c == '-'))) return false;
  }
  return true;
}

// "450x800" splits at the first x into 450 and 800; in "450x800x2" the second part is "800x2",
// which parse_number refuses. The lower bounds also keep a given size apart from width 0, which
// main reads as no size asked for.
bool parse_size(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parse_number(text.substr(0, x), w) && parse_number(text.substr(x + 1), h) && w >= 90 && h >= 160 &&
         w <= 16384 && h <= 16384;
}
}  // namespace

std::optional<GameOptions> parse_game_options(const std::vector<std::string>& args, std::string& error) {
  GameOptions o;
  // CLI11 reads the command line; the values are checked here so each bad
  // one gets its own message naming what the option takes.
  CLI::App app("tessolvane", "tessolvane");
  app.set_help_flag();
  app.allow_windows_style_options(false);
  std::string frames, size, clock, language, country, browser, sandbox;
  bool browser_given = false;
  app.add_flag("--headless", o.headless);
  app.add_flag("-h,--help", o.help);
  app.add_flag("--version", o.version);
  app.add_flag("--fullscreen", o.fullscreen);
  app.add_flag("--versus", o.versus);
  app.add_flag("--versus-host", o.versus_hosting);
  app.add_flag("--auto", o.auto_play);
  app.add_option("--stage", o.stage_file);
  app.add_option("--frames", frames);
  app.add_option("--screenshot", o.screenshot);
  app.add_option("--data", o.data_dir);
  app.add_option("--assets", o.assets_dir);
  app.add_option("--size", size);
  app.add_option("--clock", clock);
  app.add_option("--lang", language);
  app.add_option("--country", country);
  app.add_option("--scenario", o.scenario);
  app.add_option("--browser", browser)->each([&](const std::string&) { browser_given = true; });
  app.add_option("--sandbox-store", sandbox);
  app.add_option("--versus-server", o.versus_server);
  app.add_option("--versus-listen", o.versus_listen);
  app.add_option("--versus-join", o.versus_join);
  app.add_option("--versus-name", o.versus_name);
  for (CLI::Option* option : app.get_options()) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    // Name the first argument that went wrong, as the game always has.
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a.rfind("--", 0) != 0 && a != "-h") continue;
      CLI::Option* option = nullptr;
      for (CLI::Option* candidate : app.get_options())
        if (candidate->check_lname(a.substr(2)) || (a == "-h" && candidate->check_sname("h"))) option = candidate;
      if (!option) {
        error = "unknown option: " + a + " (see --help)";
        return std::nullopt;
      }
      const bool flag = a == "--headless" || a == "--help" || a == "-h" || a == "--version" || a == "--fullscreen" ||
                        a == "--versus" || a == "--versus-host" || a == "--auto";
      if (!flag) {
        if (i + 1 >= args.size()) {
          error = "option " + a + " needs a value";
          return std::nullopt;
        }
        ++i;
      }
    }
    for (const std::string& a : args)
      if (a.rfind("--", 0) != 0) {
        error = "unknown option: " + a + " (see --help)";
        return std::nullopt;
      }
    error = "cannot read the command line (see --help)";
    return std::nullopt;
  }

  auto given = [&](const char* name) { return app.get_option(name)->count() > 0; };
  if (given("--frames") && (!parse_number(frames, o.frames) || o.frames < 1)) {
    error = "bad value for --frames: '" + frames + "' (a whole number of frames, 1 or more)";
    return std::nullopt;
  }
  if (given("--size") && !parse_size(size, o.width, o.height)) {
    error = "bad value for --size: '" + size + "' (WIDTHxHEIGHT in pixels, e.g. 450x800)";
    return std::nullopt;
  }
  if (given("--clock")) {
    int64_t seconds = 0;
    if (!parse_number(clock, seconds) || !engine::clock::in_range(seconds)) {
      error = "bad value for --clock: '" + clock + "' (whole seconds since 1970, at most " +
              std::to_string(engine::clock::kLatestSecond) + ", the end of the year 9999)";
      return std::nullopt;
    }
    o.clock = seconds;
  }
  if (given("--lang")) {
    if (!is_letters(language, 15, true)) {
      error = "bad value for --lang: '" + language + "' (a language code such as ko, en or zh_TW)";
      return std::nullopt;
    }
    o.language = language;
  }
  if (given("--country")) {
    if (!is_letters(country, 3, false)) {
      error = "bad value for --country: '" + country + "' (a country code of 1 to 3 letters, e.g. KR)";
      return std::nullopt;
    }
    o.country = country;
  }
  if (browser_given || given("--browser")) {
    if (browser.empty()) {
      error = "bad value for --browser: empty (a program such as xdg-open)";
      return std::nullopt;
    }
    o.browser = browser;
  }
  if (given("--sandbox-store")) {
    if (sandbox != "on" && sandbox != "off") {
      error = "bad value for --sandbox-store: '" + sandbox + "' (on or off)";
      return std::nullopt;
    }
    o.sandbox_store = sandbox == "on";
  }
  if (given("--stage") && o.stage_file.empty()) {
    error = "bad value for --stage: empty (a stage file, text or binary)";
    return std::nullopt;
  }
  if (o.auto_play && o.stage_file.empty()) {
    error = "--auto plays the stage of --stage FILE; name the file";
    return std::nullopt;
  }
  if (!o.stage_file.empty() && !o.scenario.empty()) {
    error = "--stage and --scenario exclude each other";
    return std::nullopt;
  }
  const int ways = (given("--versus-server") ? 1 : 0) + (o.versus_hosting ? 1 : 0) + (given("--versus-join") ? 1 : 0);
  if (ways > 1) {
    error = "--versus-server, --versus-host and --versus-join exclude each other";
    return std::nullopt;
  }
  for (const char* name : {"--versus-server", "--versus-join"}) {
    const std::string& url = std::string(name) == "--versus-server" ? o.versus_server : o.versus_join;
    if (given(name) && url.rfind("nats://", 0) != 0 && url.rfind("tls://", 0) != 0) {
      error = std::string("bad value for ") + name + ": a NATS address such as nats://TOKEN@192.168.1.20:4222";
      return std::nullopt;
    }
  }
  if (given("--versus-listen") && !o.versus_hosting) {
    error = "--versus-listen goes with --versus-host";
    return std::nullopt;
  }
  if (given("--versus-name") && !versus::is_name(o.versus_name)) {
    error = "bad value for --versus-name: 1 to 24 printable characters";
    return std::nullopt;
  }
  return o;
}
