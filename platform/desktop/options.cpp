#include "platform/desktop/options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/clock.h"
#include "platform/desktop/versus_link.h"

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
    "  --versus-host PORT  versus games against one other desktop, which joins on PORT\n"
    "                      (0: any free port, printed on the terminal)\n"
    "  --versus-join HOST:PORT  versus games against the desktop waiting at HOST:PORT\n"
    "  --help              this text\n";

namespace {
template <typename T>
bool parse_number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool is_letters(const std::string& text, size_t max_length, bool allow_separator) {
  if (text.empty() || text.size() > max_length) return false;
  for (char c : text) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(allow_separator && (c == '_' || c == '-'))) return false;
  }
  return true;
}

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
  std::string frames, size, clock, language, country, browser, sandbox, versus_host, versus_join;
  bool browser_given = false;
  app.add_flag("--headless", o.headless);
  app.add_flag("-h,--help", o.help);
  app.add_flag("--version", o.version);
  app.add_flag("--fullscreen", o.fullscreen);
  app.add_flag("--versus", o.versus);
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
  app.add_option("--versus-host", versus_host);
  app.add_option("--versus-join", versus_join);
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
                        a == "--versus" || a == "--auto";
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
  if (given("--versus-host") && given("--versus-join")) {
    error = "--versus-host and --versus-join exclude each other";
    return std::nullopt;
  }
  if (given("--versus-host")) {
    std::string any;
    if (versus_host != "0" && !parse_host_port("any:" + versus_host, any, o.versus_port)) {
      error = "bad value for --versus-host: '" + versus_host + "' (a port, 1..65535, or 0 for any free one)";
      return std::nullopt;
    }
    o.versus_hosting = true;
  }
  if (given("--versus-join") && !parse_host_port(versus_join, o.versus_peer, o.versus_port)) {
    error = "bad value for --versus-join: '" + versus_join + "' (HOST:PORT, e.g. 127.0.0.1:7460)";
    return std::nullopt;
  }
  return o;
}
