// The versus mode: it owns the match's clock and idle count, the opponent's last score, the last host
// message handled, the waiting indicator and the notice. It works on the game screen through its layer
// (the turn state, the board's rest, the HUD's bars, the armed booster) and tells the popups, the result
// and the notice through the layer's screen events (board/screen_events.h).
#pragma once

#include <cstdint>

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

class GameLayer;
class MessagePopup;

class VersusMode {
 public:
  explicit VersusMode(GameLayer& layer) : layer_(layer) {}
  VersusMode(const VersusMode&) = delete;
  VersusMode& operator=(const VersusMode&) = delete;

  bool versus_frame_proc(float dt);  // the versus sub-steps; false ends the frame's step
  void versus_new_match();           // retry on the versus result
  void netopp_score_proc();          // the opponent's score in the message last taken
  void netopp_first_proc();          // the opponent's 2500 came first, though the own score got there too
  // A notice over the board with an OK button; `win` with the match running wins it.
  void view_multi_exception_popup(int text, bool win);
  void build_versus_wait();     // the waiting indicator, hidden
  void versus_match_start();    // message 115: a fresh board in play
  void versus_message_proc();   // one host message, by its code
  bool versus_waiting() const;  // the waiting indicator is shown

  // The idle count starts again: the own score won, or the result shows.
  void reset_versus_idle() { versus_idle_ = 0; }

  float versus_idle() const { return versus_idle_; }              // seconds the versus timeouts count
  float versus_time() const { return versus_time_; }              // seconds of versus play
  uint8_t last_versus_code() const { return last_versus_code_; }  // code of the last host message handled
  int32_t opp_score() const { return opp_score_; }                // the opponent's last score shown
  engine::Label* versus_wait_label() const { return versus_wait_label_; }
  engine::ProgressTimer* versus_wait_timer() const { return versus_wait_timer_; }
  MessagePopup* versus_popup() const { return versus_popup_; }  // the notice, made when it opens

 private:
  friend struct VersusTestPeer;  // the result's pictures and tests set the match's clock
  GameLayer& layer_;
  float versus_idle_ = 0;
  float versus_time_ = 0;
  uint8_t last_versus_code_ = 0;
  int32_t opp_score_ = 0;
  engine::Label* versus_wait_label_ = nullptr;
  engine::ProgressTimer* versus_wait_timer_ = nullptr;
  MessagePopup* versus_popup_ = nullptr;
};
