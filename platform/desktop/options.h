// Command-line options of the game binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
  bool headless = false;
  int64_t frames = -1;  // quit after this many frames; -1 = run until closed
  std::string screenshot;
  std::string data_dir;
  std::string assets_dir;
  int width = 0, height = 0;  // 0 = a phone-shaped window that fits the screen
  std::optional<int64_t> clock;
  std::string language;  // the device language the desktop host reports ("ko", "zh_TW"); empty: the system locale
  std::string country;   // the country code it reports ("KR"); empty: the system locale
  std::string scenario;  // script to play instead of the normal start ("-" = standard input)
  std::string browser;   // command that opens links; empty: $BROWSER, else links do nothing
  std::optional<bool> sandbox_store;  // turns the sandbox store on or off (remembered)
  // Versus against players anywhere: the match service on the NATS server at versus_server (or the one
  // the settings file names); hosting one on this machine (bound to versus_listen, loopback when empty);
  // or joining one another desktop hosts. None: the computer opponent.
  std::string versus_server;
  bool versus_hosting = false;
  std::string versus_listen;
  std::string versus_join;
  std::string versus_name;  // the name the opponent sees (remembered)
  bool versus = false;      // ask for a versus match as soon as the world map shows
  std::string stage_file;   // a stage file (text or binary) to start straight into
  bool auto_play = false;   // with stage_file: the automatic player plays it
  bool help = false;
  bool version = false;
  bool fullscreen = false;
};

// Parses argv[1..]; on error returns nullopt and sets `error` to one line
// naming the option.
std::optional<GameOptions> parse_game_options(const std::vector<std::string>& args, std::string& error);

extern const char* const kGameUsage;
