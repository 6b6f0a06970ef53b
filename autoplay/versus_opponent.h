// The desktop's computer opponent for versus games. Its board is played by
// the automatic player in a process of its own ("--versus-bot"), which prints
// the score after each of its taps; the opponent hands those scores to the
// game at a human pace (one tap every 1.5 to 3 s of game time, drawn from the
// seeded clock) as message 109 through the host message queue, the way a
// phone host relays a remote player. The match starts with message 115.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The flag the computer opponent plays under: one of the countries whose flags
// the game carries, drawn from the seed, never the player's own (`own`).
std::string computer_opponent_flag(int64_t seed, const std::string& own);
// Those countries.
const std::vector<std::string>& computer_opponent_countries();

class ComputerOpponent {
 public:
  ComputerOpponent() = default;
  ~ComputerOpponent();
  ComputerOpponent(const ComputerOpponent&) = delete;
  ComputerOpponent& operator=(const ComputerOpponent&) = delete;

  // Starts a match: the child that plays board `versus_index`, then "c" and "s" (115) in the queue.
  bool start(const std::string& program, const std::string& assets_root, int64_t seed, int8_t versus_index);
  // The opponent leaves the room: message 111, and it plays no more.
  void leave();
  // Ends the match without a message (the game left the versus screen).
  void stop();
  // Once per frame with the frame's time: the next score when its tap is due.
  void tick(float dt);
  bool playing() const { return child_ > 0 || reader_.joinable(); }
  int32_t last_score() const { return last_score_; }
  // When a tap is due, wait (up to a few seconds) for the child to have played it: the frames of a scripted
  // run go by faster than the child plays, and the same taps must come at the same frames.
  void set_patient(bool patient) { patient_ = patient; }

 private:
  float next_pause();
  void read_scores(int fd);

  pid_t child_ = -1;
  std::thread reader_;
  std::mutex lock_;
  std::condition_variable scored_;
  bool patient_ = false;
  std::deque<int32_t> scores_;  // read from the child, not yet shown
  bool child_done_ = false;
  float wait_ = 0;
  uint32_t draw_ = 1;
  int32_t last_score_ = 0;
};

// The child's side: plays versus board `versus_index` from `seed` with the
// automatic player at full speed and writes one line "SCORE\n" per tap to
// `out_fd`. Returns the process exit code.
int run_versus_bot(const std::string& assets_root, int64_t seed, int8_t versus_index, int out_fd);
