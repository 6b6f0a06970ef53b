// The referee of a versus match: every report a player sends goes through it,
// in the order the match service receives them, and it alone decides the
// match. It holds no connection and no clock of its own: the service hands it
// the match record, the report and the time, and stores the record it leaves.
//
// - A score counts only from one of the match's two players, with the secret
//   the service gave that player, only while the match runs, only when it does
//   not fall and when it rises no faster than the game can score.
// - The first counted score of kWinScore or more wins; every later report
//   finds the match over.
// - A player not heard from for longer than the time-out forfeits; a shorter
//   stall changes nothing. Both silent that long: the match ends without a
//   winner.
// - A player who leaves loses (unless the score it leaves with wins); the other wins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace versus {

constexpr int32_t kWinScore = 2500;

struct RefereeRules {
  int64_t timeout_ms = 10000;  // silence that forfeits
  // The game adds points removal by removal, a few hundred at most at a time; a report may rise by
  // kBurst plus kPointsPerSecond for every second since the player was last heard.
  int32_t burst = 1500;
  int32_t points_per_second = 600;
};

struct PlayerSlot {
  std::string want;    // the player's request that got it into the match
  std::string inbox;   // where its messages go
  std::string secret;  // what its reports must carry
  std::string name, flag;
  int32_t score = 0;
  int64_t heard_ms = 0;  // the last report with the right secret (counted or not)
};

enum class MatchEnd { none, score, left, silent, abandoned };

struct Match {
  std::string id;
  int board = 1;  // 1..20: "data/multiNN.dat"
  int64_t seed = 0;
  int64_t start_ms = 0;
  std::array<PlayerSlot, 2> players;
  bool over = false;
  int winner = -1;  // 0 or 1; -1 when it ended without one
  MatchEnd end = MatchEnd::none;
  int64_t ended_ms = 0;
};

enum class Verdict {
  counted,    // a higher score: relayed to the opponent
  unchanged,  // the same score again (the player is still here)
  forged,     // no player of this match has that secret
  old_match,  // the match is over (or is another one)
  falling,    // lower than the score already counted
  too_fast,   // higher than the game can have scored since it was last heard
  left,       // the leave was taken
};

struct Outcome {
  Verdict verdict = Verdict::forged;
  int side = -1;         // the reporting player, when the secret matched
  bool decided = false;  // this report ended the match
};

// Which side of `match` holds `secret`, or -1.
int side_of(const Match& match, const std::string& secret);

// A score report for `match_id` with `secret`, received at `now_ms`.
Outcome report_score(Match& match, const RefereeRules& rules, const std::string& match_id, const std::string& secret,
                     int32_t score, int64_t now_ms);
// The player with `secret` leaves the match with `final_score`, its last score: a leave may overtake the
// player's last reports on their way, so that score is judged first (and may win) before the leave loses.
Outcome report_leave(Match& match, const RefereeRules& rules, const std::string& match_id, const std::string& secret,
                     int32_t final_score, int64_t now_ms);
// The silence rule at `now_ms`; true when it ended the match.
bool check_silence(Match& match, const RefereeRules& rules, int64_t now_ms);

const char* verdict_name(Verdict v);
const char* end_name(MatchEnd e);
std::optional<MatchEnd> end_from_name(const std::string& name);

}  // namespace versus
