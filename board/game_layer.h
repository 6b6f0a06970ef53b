// The layer of the game scene. The screen is made of parts that own their
// state (the board, specials, obstacles, hint and shuffle, boosters, automatic
// player, HUD, popups, tutorial, versus, the turn, score and goals); the layer
// holds them and reaches them through the accessors below. What is left of it
// is the frame step, the wiring of the parts and the scene's life (its build,
// its buttons, restarts and leaving), all defined in the composition (game/).
// A part tells or asks the parts above it only through interfaces answered in
// game/: `board_events()` (board/board_events.h) for the board and the
// effects, `screen_events()` (board/screen_events.h) for the boosters, the
// modes and the automatic player, and the HUD's `HudAsks` (hud/hud.h).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "board/board.h"
#include "engine/actions.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/scale9_sprite.h"
#include "engine/skeleton.h"
#include "state/codes.h"

class AutoPlayer;
class Boosters;
class Specials;
class HintShuffle;
class GamePopups;
class Hud;
class Tutorial;
class VersusMode;
class Obstacles;
class Turn;
class ScoreGoals;
class BoardEvents;
class ScreenEvents;

class GameLayer final : public engine::Layer {
 public:
  // The game scene: an empty scene holding a built GameLayer; without the
  // layer when the build fails.
  static engine::Scene* createScene();
  static GameLayer* create();

  GameLayer();
  ~GameLayer() override;
  bool init() override;

  // ---- The parts of the game screen: each owns its state, the layer holds and wires them ----
  Specials& specials() { return *specials_; }  // missiles in flight and the colour marble (effects/specials.h)
  const Specials& specials() const { return *specials_; }
  Obstacles& obstacles() { return *obstacles_; }  // bubbles, ice, spiders, cans, dice, blocks, characters
  const Obstacles& obstacles() const { return *obstacles_; }
  HintShuffle& hint_shuffle() { return *hint_shuffle_; }  // the hint's pulse and the shuffle (board/hint_shuffle.h)
  const HintShuffle& hint_shuffle() const { return *hint_shuffle_; }
  Boosters& boosters() { return *boosters_; }  // the armed booster and its tools (boosters/boosters.h)
  const Boosters& boosters() const { return *boosters_; }
  AutoPlayer& auto_player() { return *auto_player_; }  // the automatic player (autoplay/auto_player.h)
  const AutoPlayer& auto_player() const { return *auto_player_; }
  Hud& hud() { return *hud_; }  // the pictures, counters, gauges and buttons around the board (hud/hud.h)
  const Hud& hud() const { return *hud_; }
  GamePopups& popups() { return *popups_; }  // popups, result, lucky spin, input rule (screens/game_popups.h)
  const GamePopups& popups() const { return *popups_; }
  Tutorial& tutorial() { return *tutorial_; }  // the guided first stages and introductions (screens/tutorial.h)
  const Tutorial& tutorial() const { return *tutorial_; }
  VersusMode& versus() { return *versus_; }  // the versus match on this screen (modes/versus_mode.h)
  const VersusMode& versus() const { return *versus_; }
  Turn& turn() { return *turn_; }  // the turn state, its per-frame step and the end-of-stage bonus (board/turn.h)
  const Turn& turn() const { return *turn_; }
  ScoreGoals& score_goals() { return *score_goals_; }  // points, stars, moves and the goal left (effects/score_goals.h)
  const ScoreGoals& score_goals() const { return *score_goals_; }
  // What the boosters, the modes and the automatic player tell the parts above them (board/screen_events.h,
  // answered in game/).
  ScreenEvents& screen_events() { return *screen_events_; }
  // What the board and the effects tell the screen or ask of it (board/board_events.h, answered in game/).
  BoardEvents& board_events() { return *board_events_; }
  const BoardEvents& board_events() const { return *board_events_; }

  Board& board() { return *board_; }  // the grid, its tables, taps, gravity and refill (board/board.h)
  const Board& board() const { return *board_; }

  // ---- The build (game/game_layer.cpp; the atlases in game/restart.cpp, released on leaving) ----
  void load_game_sheets();  // the picture atlases of the game screen
  // Empties the board's tables and ends what still flies or is armed on the old board.
  void reset_board_tables();
  // The play state a new build starts from: empty tables, no popup, no call flags.
  void reset_play_state();

  // ---- The frame step (game/game_loop.cpp) ----
  void update(float dt) override;
  // Frames in which update() would only count the automatic player's and the
  // hint's time: a stage in play waiting for its next tap. Anything else
  // (a popup, the end of a stage, a flight, a shuffle, a tutorial) is never quiet.
  int quiet_frames(int limit, float dt) const override;
  void pass_quiet_frames(int frames, float dt) override;
  bool result_shown() const;

  // ---- The screen's input (game/input.cpp) ----
  void cb_gamemenu_touched(engine::Ref* sender);  // every button of the layer, dispatched on its tag
  void refresh_input();  // popups().refresh_input(), asked after every change of what the screen takes

  // ---- The scene's life: restarts and leaving (game/restart.cpp) ----
  void clear_board_for_restart(bool whole_stage);
  void next_init_game();
  void re_init_game();
  void pre_replaceScene();
  void cb_replaceTimer(float dt);
  bool leaving = false;  // the scene is being left: nothing more is started on it

  // ---- Showcase board: every object kind at once, for tests and artists (game/game_layer.cpp) ----
  static GameLayer* create_showcase();
  bool init_showcase();

 private:
  // Declared in the order they are made; they end in the reverse order, the board and the events last.
  std::unique_ptr<BoardEvents> board_events_;
  std::unique_ptr<ScreenEvents> screen_events_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<Specials> specials_;
  std::unique_ptr<Obstacles> obstacles_;
  std::unique_ptr<HintShuffle> hint_shuffle_;
  std::unique_ptr<Boosters> boosters_;
  std::unique_ptr<AutoPlayer> auto_player_;
  std::unique_ptr<Hud> hud_;
  std::unique_ptr<Tutorial> tutorial_;
  std::unique_ptr<VersusMode> versus_;  // built with the layer, whatever the play type
  std::unique_ptr<GamePopups> popups_;
  std::unique_ptr<Turn> turn_;
  std::unique_ptr<ScoreGoals> score_goals_;
};

// The game screen of the running scene, or null when another scene runs.
GameLayer* running_game_layer();
