#include "versus/service.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "versus/nats_link.h"
#include "versus/protocol.h"

namespace versus {

namespace {

constexpr const char* kMatchBucket = "tess_versus";
constexpr const char* kScoreBucket = "tess_scores";
constexpr const char* kQueueKey = "queue";
constexpr int64_t kMatchBucketAge = 3600;  // seconds: nothing of a match outlives this
constexpr int kTries = 64;                 // writers racing on one key try again this often at most

int64_t wall_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A reply subject is a player's inbox and nothing else: the service never publishes where a client says.
bool is_inbox(const std::string& s) {
  if (s.rfind("_INBOX.", 0) != 0 || s.size() > 128) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '-'))
      return false;
  return true;
}

}  // namespace

struct MatchService::Impl {
  ServiceConfig config;
  std::unique_ptr<NatsLink> link;
  std::unique_ptr<KeyValue> matches, scores;
  ServiceCounters counters;
  std::thread sweeper;
  std::mutex stop_lock;
  std::condition_variable stop_cv;
  bool stopping = false;
  // The two secrets of the matches this instance has read: a report with neither is dropped without a
  // look at the store, so a flood of forged reports costs no more than its parsing. Secrets never change.
  std::mutex secrets_lock;
  std::unordered_map<std::string, std::array<std::string, 2>> secrets;
  static constexpr size_t kSecretsKept = 200000;
  std::mutex random_lock;
  std::mt19937_64 random{std::random_device{}()};

  void log(const std::string& line) {
    if (config.log) config.log(line);
  }

  void send_match(const Match& m, int side) {
    const PlayerSlot& p = m.players[side];
    const PlayerSlot& o = m.players[1 - side];
    MatchFound f;
    f.want = p.want;
    f.match = m.id;
    f.secret = p.secret;
    f.board = m.board;
    f.seed = m.seed;
    f.side = side;
    f.opp_name = o.name;
    f.opp_flag = o.flag;
    link->publish(p.inbox, encode(f));
  }

  void send_result(const Match& m, int side) {
    link->publish(m.players[side].inbox, encode(Result{m.id, m.winner, m.end}));
  }

  void decided(const Match& m) {
    ++counters.decided;
    send_result(m, 0);
    send_result(m, 1);
    log("match " + m.id + " decided: " + end_name(m.end) + ", winner " + std::to_string(m.winner) + " (" +
        std::to_string(m.players[0].score) + " - " + std::to_string(m.players[1].score) + ")");
  }

  void on_want(const NatsMessage& msg) {
    auto want = parse_want(msg.data, msg.size);
    const std::string inbox = msg.reply;
    if (!want || !is_inbox(inbox)) return drop();
    // Asked again after being paired (the match message may have been lost): the same match again.
    KeyValue::Entry paired;
    if (matches->get("w." + want->want, paired) == KeyValue::Status::ok) {
      KeyValue::Entry e;
      if (matches->get("m." + paired.value, e) != KeyValue::Status::ok) return;
      auto m = parse_match(e.value.data(), e.value.size());
      if (!m) return;
      for (int side = 0; side < 2; ++side)
        if (m->players[side].want == want->want) m->over ? send_result(*m, side) : send_match(*m, side);
      return;
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const int64_t now = wall_ms();
      KeyValue::Entry q;
      const KeyValue::Status got = matches->get(kQueueKey, q);
      if (got == KeyValue::Status::failed) continue;
      auto queue = parse_queue(q.value.data(), q.value.size()).value_or(std::vector<Waiting>{});
      std::erase_if(queue, [&](const Waiting& w) { return now - w.seen_ms > config.waiting_ms; });
      auto same = std::find_if(queue.begin(), queue.end(), [&](const Waiting& w) { return w.want == want->want; });
      if (same != queue.end()) {
        same->seen_ms = now;
        same->inbox = inbox;
        if (write_queue(queue, q.revision)) return;
        continue;
      }
      // A player asks for one match at a time: a newer request replaces its older one.
      std::erase_if(queue, [&](const Waiting& w) { return w.player == want->player; });
      if (queue.empty()) {
        queue.push_back({want->want, want->player, inbox, want->name, want->flag, now});
        if (!write_queue(queue, q.revision)) continue;
        link->publish(inbox, encode_wait());
        return;
      }
      const Waiting partner = queue.front();
      queue.erase(queue.begin());
      Match m = new_match(partner, Waiting{want->want, want->player, inbox, want->name, want->flag, now}, now);
      if (matches->update("m." + m.id, encode(m), 0) != KeyValue::Status::ok) continue;
      if (!write_queue(queue, q.revision)) {
        matches->remove("m." + m.id);
        continue;
      }
      matches->put("w." + partner.want, m.id);
      matches->put("w." + want->want, m.id);
      ++counters.matches;
      send_match(m, 0);
      send_match(m, 1);
      log("match " + m.id + " on board " + std::to_string(m.board));
      return;
    }
  }

  bool write_queue(const std::vector<Waiting>& queue, uint64_t revision) {
    const KeyValue::Status s = matches->update(kQueueKey, encode(queue), revision);
    if (s != KeyValue::Status::ok) ++counters.conflicts;
    return s == KeyValue::Status::ok;
  }

  Match new_match(const Waiting& a, const Waiting& b, int64_t now) {
    Match m;
    m.id = random_token();
    {
      std::lock_guard<std::mutex> hold(random_lock);
      m.board = config.boards.empty() ? static_cast<int>(random() % kVersusBoards) + 1
                                      : config.boards[random() % config.boards.size()];
      m.seed = static_cast<int64_t>(random() % 2000000000);
    }
    m.start_ms = now;
    const Waiting* both[2] = {&a, &b};
    for (int side = 0; side < 2; ++side) {
      PlayerSlot& p = m.players[side];
      p.want = both[side]->want;
      p.inbox = both[side]->inbox;
      p.name = both[side]->name;
      p.flag = both[side]->flag;
      p.secret = random_token();
      p.heard_ms = now;
    }
    return m;
  }

  void drop() { ++counters.dropped; }

  // Runs `judge` on the stored match until its change is the one stored; then tells the players.
  bool surely_forged(const std::string& id, const std::string& secret) {
    std::lock_guard<std::mutex> hold(secrets_lock);
    auto it = secrets.find(id);
    return it != secrets.end() && it->second[0] != secret && it->second[1] != secret;
  }

  void remember(const Match& m) {
    std::lock_guard<std::mutex> hold(secrets_lock);
    if (secrets.size() >= kSecretsKept) secrets.clear();
    secrets[m.id] = {m.players[0].secret, m.players[1].secret};
  }

  template <typename Judge>
  void with_match(const std::string& id, const std::string& secret, Judge judge) {
    if (surely_forged(id, secret)) return drop();
    for (int attempt = 0; attempt < kTries; ++attempt) {
      KeyValue::Entry e;
      const KeyValue::Status got = matches->get("m." + id, e);
      if (got == KeyValue::Status::missing) return drop();
      if (got != KeyValue::Status::ok) continue;
      auto m = parse_match(e.value.data(), e.value.size());
      if (!m) return drop();
      remember(*m);
      const Outcome o = judge(*m, wall_ms());
      if (o.side < 0) return drop();  // not a player of this match
      if (o.verdict == Verdict::old_match && !o.decided) {
        if (m->over) send_result(*m, o.side);  // its result again
        return;
      }
      if (matches->update("m." + id, encode(*m), e.revision) != KeyValue::Status::ok) {
        ++counters.conflicts;
        continue;
      }
      if (o.verdict == Verdict::counted) {
        ++counters.relayed;
        link->publish(m->players[1 - o.side].inbox, encode(Relay{m->id, m->players[o.side].score}));
      } else if (o.verdict != Verdict::unchanged && o.verdict != Verdict::left && !o.decided) {
        drop();
      }
      if (o.decided) decided(*m);
      return;
    }
  }

  void on_score(const NatsMessage& msg) {
    auto r = parse_score(msg.data, msg.size);
    if (!r) return drop();
    with_match(r->match, r->secret, [&](Match& m, int64_t now) {
      return report_score(m, config.rules, r->match, r->secret, r->score, now);
    });
  }

  void on_leave(const NatsMessage& msg) {
    auto l = parse_leave(msg.data, msg.size);
    if (!l) return drop();
    if (!l->want.empty()) {
      for (int attempt = 0; attempt < kTries; ++attempt) {
        KeyValue::Entry q;
        if (matches->get(kQueueKey, q) == KeyValue::Status::failed) continue;
        auto queue = parse_queue(q.value.data(), q.value.size()).value_or(std::vector<Waiting>{});
        const size_t before = queue.size();
        std::erase_if(queue, [&](const Waiting& w) { return w.want == l->want; });
        if (queue.size() == before || write_queue(queue, q.revision)) return;
      }
      return;
    }
    with_match(l->match, l->secret, [&](Match& m, int64_t now) {
      return report_leave(m, config.rules, l->match, l->secret, l->score, now);
    });
  }

  void on_record(const NatsMessage& msg) {
    auto r = parse_record(msg.data, msg.size);
    if (!r) return drop();
    for (int attempt = 0; attempt < kTries; ++attempt) {
      KeyValue::Entry e;
      const KeyValue::Status got = scores->get("p." + r->player, e);
      if (got == KeyValue::Status::failed) continue;
      if (got == KeyValue::Status::ok) {
        auto old = parse_record(e.value.data(), e.value.size());
        if (old && old->score >= r->score && old->name == r->name) return;  // not better
        if (old && old->score > r->score) r->score = old->score;            // a new name keeps the best
      }
      if (scores->update("p." + r->player, encode(*r), got == KeyValue::Status::ok ? e.revision : 0) ==
          KeyValue::Status::ok)
        return;
    }
  }

  void on_top(const NatsMessage& msg) {
    auto player = parse_top_request(msg.data, msg.size);
    if (!player || !is_inbox(msg.reply)) return drop();
    std::vector<std::pair<int32_t, std::string>> all;  // score, player
    std::vector<Record> records;
    for (const std::string& key : scores->keys()) {
      KeyValue::Entry e;
      if (key.rfind("p.", 0) != 0 || scores->get(key, e) != KeyValue::Status::ok) continue;
      if (auto r = parse_record(e.value.data(), e.value.size())) records.push_back(*r);
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
      return a.score != b.score ? a.score > b.score : a.player < b.player;
    });
    Top top;
    for (size_t i = 0; i < records.size(); ++i) {
      if (i < static_cast<size_t>(kTopCount)) top.top.push_back({records[i].name, records[i].score});
      if (records[i].player == *player) {
        top.rank = static_cast<int>(i) + 1;
        top.best = records[i].score;
      }
    }
    link->publish(msg.reply, encode(top));
  }

  void sweep() {
    const int64_t now = wall_ms();
    for (const std::string& key : matches->keys()) {
      if (key.rfind("m.", 0) != 0) continue;
      KeyValue::Entry e;
      if (matches->get(key, e) != KeyValue::Status::ok) continue;
      auto m = parse_match(e.value.data(), e.value.size());
      if (!m) continue;
      if (m->over) {
        if (now - m->ended_ms > config.keep_ms) {
          matches->remove("w." + m->players[0].want);
          matches->remove("w." + m->players[1].want);
          matches->remove(key);
        }
        continue;
      }
      if (!check_silence(*m, config.rules, now)) continue;
      // Another instance may be deciding it too: only the write that replaces this revision counts.
      if (matches->update(key, encode(*m), e.revision) == KeyValue::Status::ok) decided(*m);
    }
  }

  void sweep_loop() {
    std::unique_lock<std::mutex> hold(stop_lock);
    while (!stopping) {
      stop_cv.wait_for(hold, std::chrono::milliseconds(config.sweep_ms));
      if (stopping) break;
      hold.unlock();
      sweep();
      hold.lock();
    }
  }
};

MatchService::MatchService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<MatchService> MatchService::start(const ServiceConfig& config, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->config = config;
  impl->link = NatsLink::connect(config.server, config.name, error, true);
  if (!impl->link) return nullptr;
  impl->matches = KeyValue::open(*impl->link, kMatchBucket, config.replicas, kMatchBucketAge, error);
  if (!impl->matches) return nullptr;
  impl->scores = KeyValue::open(*impl->link, kScoreBucket, config.replicas, 0, error);
  if (!impl->scores) return nullptr;
  Impl* p = impl.get();
  const std::pair<const char*, void (Impl::*)(const NatsMessage&)> subjects[] = {
      {kWantSubject, &Impl::on_want},     {kScoreSubject, &Impl::on_score}, {kLeaveSubject, &Impl::on_leave},
      {kRecordSubject, &Impl::on_record}, {kTopSubject, &Impl::on_top},
  };
  for (const auto& [subject, handler] : subjects) {
    auto h = handler;
    if (!p->link->subscribe(subject, kQueueGroup, [p, h](const NatsMessage& m) { (p->*h)(m); })) {
      if (error) *error = std::string("cannot listen on ") + subject;
      return nullptr;
    }
  }
  p->link->flush();
  impl->sweeper = std::thread([p] { p->sweep_loop(); });
  return std::unique_ptr<MatchService>(new MatchService(std::move(impl)));
}

MatchService::~MatchService() {
  {
    std::lock_guard<std::mutex> hold(impl_->stop_lock);
    impl_->stopping = true;
  }
  impl_->stop_cv.notify_all();
  if (impl_->sweeper.joinable()) impl_->sweeper.join();
  impl_->link.reset();
}

const ServiceCounters& MatchService::counters() const { return impl_->counters; }

bool parse_boards(const std::string& list, std::vector<int>& boards) {
  boards.clear();
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    const std::string part = list.substr(at, comma - at);
    const size_t dash = part.find('-');
    char* end = nullptr;
    const long first = std::strtol(part.substr(0, dash).c_str(), &end, 10);
    const long last = dash == std::string::npos ? first : std::strtol(part.substr(dash + 1).c_str(), &end, 10);
    if (part.empty() || first < 1 || last > kVersusBoards || first > last) return false;
    for (long b = first; b <= last; ++b) boards.push_back(static_cast<int>(b));
    at = comma + 1;
  }
  return !boards.empty();
}

namespace {
std::atomic<bool> g_stop{false};
void on_signal(int) { g_stop = true; }
}  // namespace

int run_versus_service(int argc, const char* const* argv) {
  ServiceConfig config;
  bool quiet = false;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](int64_t low, int64_t high, int64_t& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long long v = std::strtoll(argv[++i], &end, 10);
      if (!end || *end || v < low || v > high) return false;
      out = v;
      return true;
    };
    int64_t v = 0;
    if (a == "--server" && i + 1 < argc) {
      config.server = argv[++i];
    } else if (a == "--replicas" && value(1, 5, v)) {
      config.replicas = static_cast<int>(v);
    } else if (a == "--timeout-ms" && value(1000, 600000, v)) {
      config.rules.timeout_ms = v;
    } else if (a == "--points-per-second" && value(1, 10000000, v)) {
      config.rules.points_per_second = static_cast<int32_t>(v);
    } else if (a == "--boards" && i + 1 < argc) {
      if (!parse_boards(argv[++i], config.boards)) {
        std::fprintf(stderr, "versus-service: bad --boards %s (numbers 1..20, e.g. 1-17,19,20)\n", argv[i]);
        return 2;
      }
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::puts(
          "usage: tessolvane-cli versus-service --server URL[,URL...] [--replicas N] [--timeout-ms MS]\n"
          "                                     [--points-per-second N] [--boards 1-20] [--quiet]\n"
          "  Pairs the players, referees their matches and keeps the challenge leaderboard, on a NATS\n"
          "  server with JetStream (nats://TOKEN@host:4222, nats://USER:PASSWORD@host:4222, tls://...).\n"
          "  Start as many as you like on one server or cluster: they share the work.\n"
          "  The address can also come from the environment variable TESSOLVANE_VERSUS_SERVER.");
      return 0;
    } else {
      std::fprintf(stderr, "versus-service: bad argument %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (config.server.empty()) {
    const char* env = std::getenv("TESSOLVANE_VERSUS_SERVER");
    if (env) config.server = env;
  }
  if (config.server.empty()) {
    std::fputs("versus-service: name the server with --server URL\n", stderr);
    return 2;
  }
  if (!quiet)
    config.log = [](const std::string& line) {
      std::fprintf(stderr, "versus-service: %s\n", line.c_str());
      std::fflush(stderr);
    };
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::string error;
  auto service = MatchService::start(config, &error);
  if (!service) {
    std::fprintf(stderr, "versus-service: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "versus-service: serving on %s\n", redact_url(config.server).c_str());
  std::fflush(stderr);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}

}  // namespace versus
