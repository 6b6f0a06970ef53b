// Plays a script against the real game scene: the menu's way of starting a
// stage, taps through the layer's own touch listener, fixed-step frames and
// the state as JSON. One command a line; blank lines and '#' lines are skipped.
//
//   data DIR | clock SECONDS | mode stage|challenge|versus | index N
//   progress C0 C1 ... | gold N | items A B C D E | info B0..B4 | best SCORE | stage FILE | start
//   menu | scroll Y
//   tap X Y | touch X1 Y1 X2 Y2 | point X Y | press TAG | press stage N | key KEY | auto on|off
//   frames N | settle [N] | dump | expect KEY VALUE
//   country CODE | lang CODE | boot
//
// `menu` shows the world map as the splash leads to it; `scroll Y` sets the
// map's content position and runs one frame; on the menu `press TAG` presses
// a visible item outside the map first, then a stage button or chest of the
// map (`press stage N` asks for stage index N); `settle` runs until the wheel,
// the slides and the map are at rest.
//   message CODE [TEXT] | opponent bot|leave|match | await KEY VALUE [VALUE...] | pace FPS | reward N
//
// `message` queues one host message as the host would: the code byte, then
// the bytes of TEXT ("109 01200" is an opponent's score of 1200); more than 8
// bytes in all are dropped like any host's. `opponent bot` starts the
// computer opponent on the versus board (its taps come at its own pace of the
// frames run), `opponent leave` makes it leave the room; `opponent match`
// asks the game's host for a match (doMultiPlayStart), as a retry does. `await` runs frames
// until the dump's KEY holds one of the values (at most 20 s of real time),
// for what another process sends. `pace FPS` steps at most FPS frames a second
// of real time from then on (0, the start: as fast as it can), so the game's
// own timers give another process the real time they give a player.
//
// `point X Y` is a finger down and up at design pixel (X, Y), on whatever
// the screen shows there (a button, the board, nothing).
//
// `reward N` is the host's report of a rewarded advert worth N gold.
//
// `press 1`..`press 5` arm a booster (the buttons' tags), `press 6`..`press 11`
// pick a colour of the syringe's menu (colour + 5).
//
// `expect` compares one key of the dump (optionally indexed, "kind[4][5]")
// with a JSON value and stops the run when they differ. `frames` in the dump
// counts every frame the runner stepped, the one a second `start` needs to
// show its scene included.
//
// `country` and `lang` set what the host reports from the next start on
// (`lang` also sets the game language at once). `boot` starts the game as
// the application does: the save files and settings are read again, the
// consent manager decides, and the first scene (terms, consent or logo) runs.
// A second `boot` is the next start of the same device.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/stage_text.h"
#include "engine/folder_lock.h"

namespace engine {
class Backend;
class Node;
}  // namespace engine
class AssetOverlay;
class ComputerOpponent;
class GameLayer;
class ScenarioHost;
class MenuLayer;

struct ScenarioOptions {
  engine::Backend* backend = nullptr;  // null: headless, nothing drawn
  std::string assets_dir;              // empty: the engine's assets root as set, else the one next to the binary
  std::string script_dir;              // where relative stage paths are looked up; empty: the current folder
  std::string screenshot_path;         // written from the backend after the last line, when both are set
  std::string data_dir;                // the game's data folder (the game's --data); empty: a fresh one
  // Run after every start of the game's state (which resets the Director and so drops every per-frame step
  // and listener): the game binary's host schedules its step and listens to its keys again.
  std::function<void()> on_start_up;
  // The device's language and country as the game binary's --lang and
  // --country give them (empty: none); a script's own lang and country lines
  // replace them.
  std::string language;
  std::string country;
};

class ScenarioRunner {
 public:
  ScenarioRunner(ScenarioOptions options, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Runs every line of the script; 0 when all of it ran, 1 at the first
  // fault (reported on err as NAME:LINE: reason).
  int run(std::istream& script, const std::string& name);
  // One line of a script; false (with the reason on err) when it fails.
  bool execute(const std::string& line, const std::string& name, int line_no);

  // The same steps without a script (the `stage render` tool uses them).
  bool use_stage(const stage::Bytes& bytes);
  bool start();
  void run_frames(int64_t count);
  // Runs frames until the board is quiet; the frames it ran.
  int64_t settle(int64_t limit);
  nlohmann::ordered_json dump(bool with_untranslated = true) const;
  // The game layer of the running scene, null when none is shown.
  GameLayer* game_layer() const;
  // The menu layer of the running scene, null when none is shown.
  MenuLayer* menu_layer() const;
  bool start_menu();
  int64_t frames_run() const { return frames_; }

 private:
  bool fail(const std::string& message);
  bool ensure_session();
  void start_up();
  bool boot();
  std::string scene_name() const;
  bool dispatch(const std::vector<std::string>& words);
  bool press(int tag);
  bool press_on_menu(MenuLayer& menu, int tag, bool stage);

  ScenarioOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::string where_;  // "NAME:LINE" of the line running now
  bool session_ = false;
  std::string data_dir_;
  bool own_data_dir_ = false;
  std::unique_ptr<engine::FolderLock> data_lock_;  // one game (or script) per data folder
  int64_t clock_seconds_ = 1000000;
  std::unique_ptr<AssetOverlay> overlay_;
  std::optional<stage::Bytes> pending_stage_;
  int64_t frames_ = 0;
  int pace_fps_ = 0;
  std::chrono::steady_clock::time_point next_frame_{};
  std::unique_ptr<ComputerOpponent> opponent_;
  std::unique_ptr<ScenarioHost> host_;
  std::optional<std::string> language_code_;
  bool booted_ = false;
};

// Runs a whole script (the game binary's --scenario and the CLI use this);
// relative stage paths are looked up beside the script. A window backend must
// keep its last frame (SdlBackend::set_keep_last_frame) for the screenshot.
int run_scenario(std::istream& script, const std::string& name, engine::Backend* backend,
                 const std::string& screenshot_path = {}, std::function<void()> on_start_up = {},
                 const std::string& data_dir = {}, const std::string& language = {}, const std::string& country = {});

// True when nothing in the layer moves: no object is falling or held, no
// action runs on any of its nodes. An action that repeats forever keeps it
// false, so `settle` then runs to its limit.
bool board_is_quiet(const engine::Node& root);
