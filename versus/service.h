// The match service: any number of instances on one NATS server or cluster,
// all in one queue group, so each request reaches one of them and another
// takes over when one fails. It keeps nothing of a match in memory between
// two messages: the waiting players, the matches and the best challenge
// scores live in JetStream key-value buckets, and every change to them names
// the revision it replaces, so two instances never decide one thing twice.
//
// It pairs the waiting players in the order they asked, gives each match an
// identifier, a versus board (1..20) and a seed, and each of its two players
// a secret of its own, sent on that player's own inbox. Every report goes
// through the referee (referee.h); counted scores are relayed to the
// opponent, and the result goes to both players. A player's report that
// finds its match decided gets the result again (it may have been lost while
// the player's connection moved to another server).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "versus/referee.h"

namespace versus {

struct ServiceConfig {
  std::string server;  // one address or several, comma-separated
  RefereeRules rules;
  int replicas = 1;           // copies of each bucket (3 on a three-node cluster)
  int64_t waiting_ms = 6000;  // a waiting player that has not asked again for this long has gone
  int sweep_ms = 500;         // how often the silence rule is checked
  int64_t keep_ms = 60000;    // a decided match is kept this long for late reports
  std::string name = "tessolvane-versus";
  std::vector<int> boards;                      // the versus boards drawn from (1..20); empty: all of them
  std::function<void(const std::string&)> log;  // one line per event; never a secret
};

struct ServiceCounters {
  std::atomic<int64_t> matches{0}, decided{0}, relayed{0}, dropped{0}, conflicts{0};
};

class MatchService {
 public:
  static std::unique_ptr<MatchService> start(const ServiceConfig& config, std::string* error);
  ~MatchService();
  const ServiceCounters& counters() const;
  struct Impl;

 private:
  explicit MatchService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// "1-17,19,20" -> the boards 1..17, 19 and 20; false for anything outside 1..20.
bool parse_boards(const std::string& list, std::vector<int>& boards);

// `tessolvane-cli versus-service`: runs until SIGINT or SIGTERM.
int run_versus_service(int argc, const char* const* argv);

}  // namespace versus
