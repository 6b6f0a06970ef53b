// The automatic player: owns the switch, the per-frame cycle (wait for the
// board, choose, tap) and the goal it plays for. Its searches and plans read
// the board only through a BoardView; the cycle, stepped every frame, asks the
// specials in flight of the layer's specials. The tap, the switch's buttons and
// the input refresh are calls on its GameLayer, the tutorial's questions and the
// input listeners go through the layer's screen events (board/screen_events.h).
#pragma once

#include <cstdint>
#include <list>

#include "board/board_view.h"

constexpr uint8_t kAiNone = 255;  // no cell found by the automatic player's searches

class GameLayer;

class AutoPlayer {
 public:
  explicit AutoPlayer(GameLayer& layer);

  uint8_t auto_on() const { return auto_on_; }  // 1 while automatic play is on
  // 0 waiting for the board, 1 choosing, 2 marker shown and the tap pending.
  uint8_t ai_phase() const { return ai_phase_; }
  float ai_timer() const { return ai_timer_; }               // seconds in the current phase
  int8_t ai_target_kind() const { return ai_target_kind_; }  // the kind code played for
  const std::list<int8_t>& character_cells() const { return character_cells_; }

  void restart_cycle();  // a new board: the cycle waits for it from the start
  void clear_switch();   // off, with the buttons left as they are (the layer's build)

  // ---- Move search: a cell key to tap, or kAiNone. Nothing here changes the board; only rand() is drawn. ----
  uint8_t ai_find_chain(bool random);
  uint8_t ai_find_chain_plus();
  uint8_t ai_find_chain_color();
  uint8_t ai_find_block(char kind);
  uint8_t ai_find_color_block(char kind);
  uint8_t ai_find_color_child_block(char overlay);
  uint8_t ai_find_not_ice();
  uint8_t ai_find_make_missile_bomb();
  uint8_t ai_find_change_chain();
  uint8_t ai_find_direct_missile_bomb(char kind);
  uint8_t ai_find_direct_spider_missile_bomb();
  uint8_t ai_find_direct_child_missile_bomb();
  uint8_t ai_find_direct_bubble_missile_bomb();
  uint8_t ai_find_change_chain_block(char kind);
  uint8_t ai_find_change_chain_child_block(char overlay);
  uint8_t ai_find_change_chain_bubble_block();
  uint8_t ai_find_change_chain_next(char kind);  // 0 when a turned line preview would reach one, else kAiNone
  uint8_t ai_find_change_child_chain_next(char overlay);
  uint8_t ai_find_change_bubble_chain_next();
  uint8_t ai_find_missile_v(char x);  // the lowest row of column x holding a column missile
  uint8_t ai_find_chain_h(char x, char y);
  uint8_t ai_first_special();  // the first special of a board scan

  // ---- The driver: the per-frame cycle (wait for the board, choose, tap), the plan of each goal and the tap
  // itself, which goes through the player's resolution. ----
  void auto_play_proc(float dt);
  bool auto_play_counts() const;  // auto_play_proc would count its timer this frame
  int ai_quiet_frames(int limit, float dt) const;
  void pass_quiet_frames(int frames, float dt);  // the timer of frames skipped as quiet
  bool ai_proc();
  bool ai_tap(uint8_t key);  // ai_touch_begin on the key's cell; false for kAiNone or a refusal
  bool ai_touch_begin(char x, char y);
  void ai_touch_end();
  bool ai_find_etc();
  bool ai_proc_2();                                                 // characters to bring down
  bool ai_proc_5();                                                 // spiders
  bool ai_proc_6();                                                 // specials as the goal
  bool ai_proc_7();                                                 // cans
  bool ai_proc_8();                                                 // bubbles
  bool ai_proc_10();                                                // ice blocks
  bool ai_block_below_character(int8_t x, int8_t y, bool& tapped);  // step 3 of the character plan
  void auto_on_proc();                                              // the switch pressed on
  void auto_off_proc();  // off: the switch, pause, back key, interruptions, a booster chosen, a new board
  // The switch pressed while a tutorial holds the screen: the tutorial is put
  // away as a touch on its box would, then automatic play starts. False when
  // no tutorial runs or the board does not wait for a tap.
  bool auto_on_over_tutorial();
  void show_auto_marker();

 private:
  friend struct AutoPlayerTestPeer;  // tests set the kind the searches play for
  GameLayer& layer_;                 // the tap, the buttons, the tutorial and the input refresh
  BoardView board_;                  // everything the searches and plans read
  uint8_t auto_on_ = 0;
  uint8_t ai_phase_ = 0;
  float ai_timer_ = 0;
  int8_t ai_target_kind_ = 0;
  std::list<int8_t> character_cells_;
};
