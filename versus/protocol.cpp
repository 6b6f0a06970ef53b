#include "versus/protocol.h"

#include <nlohmann/json.hpp>
#include <random>

namespace versus {

using nlohmann::json;

namespace {

std::optional<json> object_of(const char* data, size_t size, size_t limit = kMaxMessage) {
  if (!data || size == 0 || size > limit) return std::nullopt;
  json j = json::parse(data, data + size, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

bool text(const json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool number(const json& j, const char* key, int64_t low, int64_t high, int64_t& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  if (v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

bool is_token(const std::string& t) {
  if (t.empty() || t.size() > 64) return false;
  for (char c : t)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

bool is_name(const std::string& t) {
  if (t.empty() || t.size() > 24) return false;
  for (unsigned char c : t)
    if (c < 0x20 || c == 0x7f) return false;
  // Well-formed UTF-8 only: the name is drawn as text on the other player's screen.
  return json::parse("\"" + t + "\"", nullptr, false).is_string() && t.find('"') == std::string::npos &&
         t.find('\\') == std::string::npos;
}

bool is_flag(const std::string& t) {
  if (t.empty()) return true;
  if (t.size() < 2 || t.size() > 3) return false;
  for (char c : t)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string random_token() {
  std::random_device device;
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 4; ++i) {
    uint32_t v = device();
    for (int k = 0; k < 8; ++k, v >>= 4) out += kHex[v & 15];
  }
  return out;
}

std::optional<Want> parse_want(const char* data, size_t size) {
  auto j = object_of(data, size);
  Want m;
  if (!j || !text(*j, "want", m.want) || !text(*j, "player", m.player) || !text(*j, "name", m.name) ||
      !text(*j, "flag", m.flag))
    return std::nullopt;
  if (!is_token(m.want) || !is_token(m.player) || !is_name(m.name) || !is_flag(m.flag)) return std::nullopt;
  return m;
}

std::optional<ScoreReport> parse_score(const char* data, size_t size) {
  auto j = object_of(data, size);
  ScoreReport m;
  int64_t score = 0;
  if (!j || !text(*j, "match", m.match) || !text(*j, "secret", m.secret) || !number(*j, "score", 0, 99999, score))
    return std::nullopt;
  if (!is_token(m.match) || !is_token(m.secret)) return std::nullopt;
  m.score = static_cast<int32_t>(score);
  return m;
}

std::optional<Leave> parse_leave(const char* data, size_t size) {
  auto j = object_of(data, size);
  if (!j) return std::nullopt;
  Leave m;
  if (text(*j, "want", m.want)) return is_token(m.want) ? std::optional<Leave>(m) : std::nullopt;
  int64_t score = 0;
  if (!text(*j, "match", m.match) || !text(*j, "secret", m.secret) || !is_token(m.match) || !is_token(m.secret) ||
      !number(*j, "score", 0, 99999, score))
    return std::nullopt;
  m.score = static_cast<int32_t>(score);
  return m;
}

std::optional<Record> parse_record(const char* data, size_t size) {
  auto j = object_of(data, size);
  Record m;
  int64_t score = 0;
  if (!j || !text(*j, "player", m.player) || !text(*j, "name", m.name) || !number(*j, "score", 0, 2000000000, score))
    return std::nullopt;
  if (!is_token(m.player) || !is_name(m.name)) return std::nullopt;
  m.score = static_cast<int32_t>(score);
  return m;
}

std::optional<std::string> parse_top_request(const char* data, size_t size) {
  auto j = object_of(data, size);
  std::string player;
  if (!j || !text(*j, "player", player) || !is_token(player)) return std::nullopt;
  return player;
}

std::string encode(const Want& m) {
  return json{{"want", m.want}, {"player", m.player}, {"name", m.name}, {"flag", m.flag}}.dump();
}
std::string encode(const ScoreReport& m) {
  return json{{"match", m.match}, {"secret", m.secret}, {"score", m.score}}.dump();
}
std::string encode(const Leave& m) {
  if (!m.want.empty()) return json{{"want", m.want}}.dump();
  return json{{"match", m.match}, {"secret", m.secret}, {"score", m.score}}.dump();
}
std::string encode(const Record& m) { return json{{"player", m.player}, {"name", m.name}, {"score", m.score}}.dump(); }
std::string encode_top_request(const std::string& player) { return json{{"player", player}}.dump(); }
std::string encode(const MatchFound& m) {
  return json{{"t", "match"},     {"want", m.want},         {"match", m.match},
              {"board", m.board}, {"seed", m.seed},         {"secret", m.secret},
              {"side", m.side},   {"opp_name", m.opp_name}, {"opp_flag", m.opp_flag}}
      .dump();
}
std::string encode(const Relay& m) { return json{{"t", "score"}, {"match", m.match}, {"score", m.score}}.dump(); }
std::string encode(const Result& m) {
  return json{{"t", "result"}, {"match", m.match}, {"winner", m.winner}, {"end", end_name(m.end)}}.dump();
}
std::string encode(const Top& m) {
  json list = json::array();
  for (const TopEntry& e : m.top) list.push_back({{"name", e.name}, {"score", e.score}});
  return json{{"top", list}, {"rank", m.rank}, {"best", m.best}}.dump();
}
std::string encode_wait() { return R"({"t":"wait"})"; }

std::optional<Incoming> parse_incoming(const char* data, size_t size) {
  auto j = object_of(data, size);
  std::string kind;
  if (!j || !text(*j, "t", kind)) return std::nullopt;
  Incoming in;
  int64_t v = 0;
  if (kind == "wait") {
    in.kind = Incoming::Kind::wait;
    return in;
  }
  if (kind == "match") {
    in.kind = Incoming::Kind::match;
    MatchFound& m = in.match;
    if (!text(*j, "want", m.want) || !is_token(m.want) || !text(*j, "match", m.match) ||
        !text(*j, "secret", m.secret) || !text(*j, "opp_name", m.opp_name) || !text(*j, "opp_flag", m.opp_flag) ||
        !is_token(m.match) || !is_token(m.secret) || !is_flag(m.opp_flag) ||
        (!m.opp_name.empty() && !is_name(m.opp_name)))
      return std::nullopt;
    if (!number(*j, "board", 1, kVersusBoards, v)) return std::nullopt;
    m.board = static_cast<int>(v);
    if (!number(*j, "seed", 0, int64_t{1} << 40, m.seed)) return std::nullopt;
    if (!number(*j, "side", 0, 1, v)) return std::nullopt;
    m.side = static_cast<int>(v);
    return in;
  }
  if (kind == "score") {
    in.kind = Incoming::Kind::score;
    if (!text(*j, "match", in.score.match) || !is_token(in.score.match) || !number(*j, "score", 0, 99999, v))
      return std::nullopt;
    in.score.score = static_cast<int32_t>(v);
    return in;
  }
  if (kind == "result") {
    in.kind = Incoming::Kind::result;
    std::string end;
    if (!text(*j, "match", in.result.match) || !is_token(in.result.match) || !number(*j, "winner", -1, 1, v) ||
        !text(*j, "end", end) || !end_from_name(end))
      return std::nullopt;
    in.result.winner = static_cast<int>(v);
    in.result.end = *end_from_name(end);
    return in;
  }
  return std::nullopt;
}

std::optional<Top> parse_top(const char* data, size_t size) {
  auto j = object_of(data, size, 16384);
  if (!j) return std::nullopt;
  Top t;
  int64_t v = 0;
  if (!number(*j, "rank", 0, INT32_MAX, v)) return std::nullopt;
  t.rank = static_cast<int>(v);
  if (!number(*j, "best", 0, INT32_MAX, v)) return std::nullopt;
  t.best = static_cast<int32_t>(v);
  auto list = j->find("top");
  if (list == j->end() || !list->is_array() || list->size() > kTopCount) return std::nullopt;
  for (const json& e : *list) {
    TopEntry entry;
    if (!e.is_object() || !text(e, "name", entry.name) || !is_name(entry.name) || !number(e, "score", 0, INT32_MAX, v))
      return std::nullopt;
    entry.score = static_cast<int32_t>(v);
    t.top.push_back(entry);
  }
  return t;
}

std::string encode(const Match& m) {
  json players = json::array();
  for (const PlayerSlot& p : m.players)
    players.push_back({{"want", p.want},
                       {"inbox", p.inbox},
                       {"secret", p.secret},
                       {"name", p.name},
                       {"flag", p.flag},
                       {"score", p.score},
                       {"heard", p.heard_ms}});
  return json{{"id", m.id},     {"board", m.board},   {"seed", m.seed},         {"start", m.start_ms}, {"p", players},
              {"over", m.over}, {"winner", m.winner}, {"end", end_name(m.end)}, {"ended", m.ended_ms}}
      .dump();
}

std::optional<Match> parse_match(const char* data, size_t size) {
  auto j = object_of(data, size, 8192);
  if (!j) return std::nullopt;
  try {
    Match m;
    m.id = j->at("id").get<std::string>();
    m.board = j->at("board").get<int>();
    m.seed = j->at("seed").get<int64_t>();
    m.start_ms = j->at("start").get<int64_t>();
    const json& players = j->at("p");
    if (!players.is_array() || players.size() != 2) return std::nullopt;
    for (int i = 0; i < 2; ++i) {
      const json& p = players[i];
      PlayerSlot& s = m.players[i];
      s.want = p.at("want").get<std::string>();
      s.inbox = p.at("inbox").get<std::string>();
      s.secret = p.at("secret").get<std::string>();
      s.name = p.at("name").get<std::string>();
      s.flag = p.at("flag").get<std::string>();
      s.score = p.at("score").get<int32_t>();
      s.heard_ms = p.at("heard").get<int64_t>();
    }
    m.over = j->at("over").get<bool>();
    m.winner = j->at("winner").get<int>();
    m.end = end_from_name(j->at("end").get<std::string>()).value_or(MatchEnd::none);
    m.ended_ms = j->at("ended").get<int64_t>();
    return m;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::string encode(const std::vector<Waiting>& queue) {
  json list = json::array();
  for (const Waiting& w : queue)
    list.push_back({{"want", w.want},
                    {"player", w.player},
                    {"inbox", w.inbox},
                    {"name", w.name},
                    {"flag", w.flag},
                    {"seen", w.seen_ms}});
  return list.dump();
}

std::optional<std::vector<Waiting>> parse_queue(const char* data, size_t size) {
  if (!data || size == 0) return std::vector<Waiting>{};
  json j = json::parse(data, data + size, nullptr, false);
  if (j.is_discarded() || !j.is_array()) return std::nullopt;
  std::vector<Waiting> out;
  try {
    for (const json& e : j)
      out.push_back({e.at("want").get<std::string>(), e.at("player").get<std::string>(),
                     e.at("inbox").get<std::string>(), e.at("name").get<std::string>(), e.at("flag").get<std::string>(),
                     e.at("seen").get<int64_t>()});
  } catch (const json::exception&) {
    return std::nullopt;
  }
  return out;
}

}  // namespace versus
