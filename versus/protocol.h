// What the match service and the games say to each other over NATS, as small
// JSON objects. Everything that arrives is untrusted: a message longer than
// kMaxMessage bytes, that is not a JSON object, or whose fields are missing,
// of the wrong type or out of their bounds is dropped whole.
//
// Subjects (the service listens in one queue group, so any one instance
// answers):
//   tess.versus.want   {"want","player","name","flag"}  reply: the player's own inbox
//   tess.versus.score  {"match","secret","score"}       also every second as "still here"
//   tess.versus.leave  {"match","secret","score"} or {"want"}
//   tess.board.record  {"player","name","score"}        the best challenge score per player
//   tess.board.top     {"player"}                      reply: top 50 and the player's rank
// To a player's inbox:
//   {"t":"wait"}
//   {"t":"match","want","match","board","seed","secret","side","opp_name","opp_flag"}
//   {"t":"score","match","score"}
//   {"t":"result","match","winner","end"}   winner -1: no winner
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "versus/referee.h"

namespace versus {

constexpr size_t kMaxMessage = 1024;
constexpr const char* kWantSubject = "tess.versus.want";
constexpr const char* kScoreSubject = "tess.versus.score";
constexpr const char* kLeaveSubject = "tess.versus.leave";
constexpr const char* kRecordSubject = "tess.board.record";
constexpr const char* kTopSubject = "tess.board.top";
constexpr const char* kQueueGroup = "tess-versus";
constexpr int kVersusBoards = 20;
constexpr int kTopCount = 50;

struct Want {
  std::string want, player, name, flag;
};
struct ScoreReport {
  std::string match, secret;
  int32_t score = 0;
};
struct Leave {
  std::string match, secret, want;
  int32_t score = 0;  // the last own score
};
struct Record {
  std::string player, name;
  int32_t score = 0;
};

// To the player.
struct MatchFound {
  std::string want;  // the request it answers
  std::string match, secret, opp_name, opp_flag;
  int board = 1;
  int64_t seed = 0;
  int side = 0;
};
struct Relay {
  std::string match;
  int32_t score = 0;
};
struct Result {
  std::string match;
  int winner = -1;
  MatchEnd end = MatchEnd::none;
};
struct TopEntry {
  std::string name;
  int32_t score = 0;
};
struct Top {
  std::vector<TopEntry> top;
  int rank = 0;  // 0: not on the board
  int32_t best = 0;
};

// An identifier, a secret, a player id: 1..64 of [A-Za-z0-9_-].
bool is_token(const std::string& text);
// A shown name: 1..24 bytes of printable UTF-8, no control characters.
bool is_name(const std::string& text);
// A flag: empty or 2..3 upper-case letters.
bool is_flag(const std::string& text);
// 16 random bytes as 32 hexadecimal digits, from the system's random source.
std::string random_token();

std::optional<Want> parse_want(const char* data, size_t size);
std::optional<ScoreReport> parse_score(const char* data, size_t size);
std::optional<Leave> parse_leave(const char* data, size_t size);
std::optional<Record> parse_record(const char* data, size_t size);
std::optional<std::string> parse_top_request(const char* data, size_t size);

std::string encode(const Want& m);
std::string encode(const ScoreReport& m);
std::string encode(const Leave& m);
std::string encode(const Record& m);
std::string encode_top_request(const std::string& player);
std::string encode(const MatchFound& m);
std::string encode(const Relay& m);
std::string encode(const Result& m);
std::string encode(const Top& m);
std::string encode_wait();

// What arrives at a player's inbox.
struct Incoming {
  enum class Kind { wait, match, score, result } kind = Kind::wait;
  MatchFound match;
  Relay score;
  Result result;
};
std::optional<Incoming> parse_incoming(const char* data, size_t size);
std::optional<Top> parse_top(const char* data, size_t size);

// The match record as the key-value store keeps it.
std::string encode(const Match& m);
std::optional<Match> parse_match(const char* data, size_t size);

// The waiting players, oldest first.
struct Waiting {
  std::string want, player, inbox, name, flag;
  int64_t seen_ms = 0;
};
std::string encode(const std::vector<Waiting>& queue);
std::optional<std::vector<Waiting>> parse_queue(const char* data, size_t size);

}  // namespace versus
