// The desktop host's side of versus games against players anywhere: a
// connection to the match service (versus/service.h) over a NATS server.
//
// - want() asks for a match (a new request each time, sent again every two
//   seconds until the service pairs it); leave() takes the player out of the
//   queue or the match at once.
// - report() sends the own score; while a match runs the latest score goes
//   out again every second, which tells the referee the player is still here.
// - What arrives on the player's own inbox is kept only when it belongs to the
//   current request or match; take() hands it to the frame thread.
// - record() keeps the best challenge score with the service; ask_top() asks
//   for the leaderboard, whose answer (or its absence) comes as an event.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "versus/protocol.h"

struct VersusEvent {
  enum class Kind { found, score, result, top } kind = Kind::found;
  versus::MatchFound match;  // found
  int32_t score = 0;         // score: the opponent's
  versus::Result result;     // result
  bool top_ok = false;       // top: an answer came
  versus::Top top;
};

// What the desktop host needs of the service; the tests put a fake in its place.
class VersusConnection {
 public:
  virtual ~VersusConnection() = default;
  virtual void want() = 0;
  virtual void leave() = 0;
  virtual void report(int32_t score) = 0;
  virtual void record(int32_t challenge_best) = 0;
  virtual void ask_top() = 0;
  virtual std::vector<VersusEvent> take() = 0;
};

struct VersusIdentity {
  std::string player;  // private to this installation: never shown to another player
  std::string name;    // shown to the opponent
  std::string flag;    // the country, as the game reports it
};

// Connects to `url` (see versus/nats_link.h for the forms it takes); null with `error` set (the address
// without its login) when no server answers.
std::unique_ptr<VersusConnection> connect_versus(const std::string& url, const VersusIdentity& identity,
                                                 std::string* error);
