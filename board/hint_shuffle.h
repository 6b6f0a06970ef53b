// The hint and the shuffle: it owns the hint's idle count and pulsing cells and the steps of a shuffle; it reads
// and changes the board through the layer, asks the layer's turn for the result, and asks the specials, score,
// boosters and tutorial, ends an armed booster and opens the result through the layer's board events.
#pragma once

#include <cstdint>
#include <list>

class GameLayer;

class HintShuffle {
 public:
  explicit HintShuffle(GameLayer& layer);

  // A group (or a special) pulses after 300 idle frames; a board with no move is faded out, shuffled so that a
  // pair exists, and faded in again; a stage where no pair can exist is lost.
  void hint_stop();
  void hint_shuffle_proc(float dt);
  void hint_proc();
  void shuffle_trigger_proc(float dt);
  void shuffle_sequence_proc(float dt);
  void jewelry_shuffle();
  void shuffle_lose();
  void fade_board(bool in);  // every board object fades in or out over 0.2 s
  int hint_quiet_frames(int limit) const;
  bool hint_counts() const;            // hint_proc would count this frame
  bool shuffle_waiting() const;        // shuffle_trigger_proc would count towards a shuffle this frame
  void pass_quiet_frames(int frames);  // the idle frames skipped at once count as hint_proc would count them
  void reset_hint_counter() { hint_counter_ = 0; }
  void clear_hint_list() { hint_list_.clear(); }  // the cells change, the pulse (if any) runs out by itself
  void reset();                                   // a new board: no shuffle under way and no hint counted

  uint8_t shuffle_state() const { return shuffle_state_; }
  float shuffle_timer() const { return shuffle_timer_; }
  int16_t hint_counter() const { return hint_counter_; }
  const std::list<int8_t>& hint_list() const { return hint_list_; }

 private:
  GameLayer& layer_;
  uint8_t shuffle_state_ = 0;
  float shuffle_timer_ = 0;
  int16_t hint_counter_ = 0;
  std::list<int8_t> hint_list_;
};
