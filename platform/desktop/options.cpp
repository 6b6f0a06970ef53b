#include "platform/desktop/options.h"

#include <charconv>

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
    "  --versus-host PORT  versus games against one other desktop, which joins on PORT\n"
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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parse_number(v, o.frames) || o.frames < 1) {
        error = "bad value for --frames: '" + v + "' (a whole number of frames, 1 or more)";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--data") {
      if (!value(o.data_dir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets_dir)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!parse_size(v, o.width, o.height)) {
        error = "bad value for --size: '" + v + "' (WIDTHxHEIGHT in pixels, e.g. 450x800)";
        return std::nullopt;
      }
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      int64_t seconds = 0;
      if (!parse_number(v, seconds) || seconds < 0) {
        error = "bad value for --clock: '" + v + "' (whole seconds since 1970)";
        return std::nullopt;
      }
      o.clock = seconds;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      if (!is_letters(v, 15, true)) {
        error = "bad value for --lang: '" + v + "' (a language code such as ko, en or zh_TW)";
        return std::nullopt;
      }
      o.language = v;
    } else if (a == "--country") {
      if (!value(v)) return std::nullopt;
      if (!is_letters(v, 3, false)) {
        error = "bad value for --country: '" + v + "' (a country code of 1 to 3 letters, e.g. KR)";
        return std::nullopt;
      }
      o.country = v;
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return std::nullopt;
    } else if (a == "--browser") {
      if (!value(o.browser)) return std::nullopt;
      if (o.browser.empty()) {
        error = "bad value for --browser: empty (a program such as xdg-open)";
        return std::nullopt;
      }
    } else if (a == "--sandbox-store") {
      if (!value(v)) return std::nullopt;
      if (v != "on" && v != "off") {
        error = "bad value for --sandbox-store: '" + v + "' (on or off)";
        return std::nullopt;
      }
      o.sandbox_store = v == "on";
    } else if (a == "--versus-host") {
      if (!value(v)) return std::nullopt;
      if (!parse_host_port("any:" + v, o.versus_peer, o.versus_port)) {
        error = "bad value for --versus-host: '" + v + "' (a port, 1..65535)";
        return std::nullopt;
      }
      o.versus_peer.clear();
      o.versus_hosting = true;
    } else if (a == "--versus-join") {
      if (!value(v)) return std::nullopt;
      if (!parse_host_port(v, o.versus_peer, o.versus_port)) {
        error = "bad value for --versus-join: '" + v + "' (HOST:PORT, e.g. 127.0.0.1:7460)";
        return std::nullopt;
      }
      o.versus_hosting = false;
    } else {
      error = "unknown option: " + a + " (see --help)";
      return std::nullopt;
    }
  }
  return o;
}
