// Figures of the match service on loopback (a NATS server of its own, one
// service instance as its own process, the players as raw NATS clients):
//
//   matches a second   pairs that ask, are paired, report ten rising scores and
//                      the last to 2500, until both have the result, many at once
//   score latency      from one player's report to the opponent's inbox
//                      (median and 99th percentile of 2000 reports, 5 ms apart)
//   memory             the service's and the server's resident memory before and
//                      after 1000 players have asked for a match
//
// usage: versus_bench CLI_BINARY [SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "versus/child_server.h"
#include "versus/nats_link.h"
#include "versus/protocol.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = versus::Incoming::Kind;

struct Player {
  std::unique_ptr<versus::NatsLink> link;
  std::string inbox, id;
  std::mutex lock;
  std::condition_variable cv;
  std::deque<versus::Incoming> got;
  std::deque<Clock::time_point> at;

  Player(const std::string& url, const std::string& player) : id(player) {
    std::string error;
    link = versus::NatsLink::connect(url, player, &error);
    if (!link) {
      std::fprintf(stderr, "versus_bench: %s\n", error.c_str());
      std::exit(1);
    }
    inbox = link->new_inbox();
    link->subscribe(inbox, "", [this](const versus::NatsMessage& m) {
      auto in = versus::parse_incoming(m.data, m.size);
      if (!in) return;
      std::lock_guard<std::mutex> hold(lock);
      got.push_back(*in);
      at.push_back(Clock::now());
      cv.notify_all();
    });
    link->flush();
  }
  std::optional<versus::Incoming> next(Kind kind, Clock::time_point* when = nullptr, int wait_ms = 10000) {
    std::unique_lock<std::mutex> hold(lock);
    const auto until = Clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
      while (!got.empty()) {
        auto in = got.front();
        auto t = at.front();
        got.pop_front();
        at.pop_front();
        if (in.kind == kind) {
          if (when) *when = t;
          return in;
        }
      }
      if (cv.wait_until(hold, until) == std::cv_status::timeout) return std::nullopt;
    }
  }
  void want(const std::string& w) {
    link->publish(versus::kWantSubject, versus::encode(versus::Want{w, id, "Bench", "KR"}), inbox);
    link->flush();
  }
  void score(const versus::MatchFound& m, int32_t s) {
    link->publish(versus::kScoreSubject, versus::encode(versus::ScoreReport{m.match, m.secret, s}));
  }
};

long rss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: versus_bench CLI_BINARY [SECONDS]\n", stderr);
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
  std::string error;
  auto server = versus::ChildServer::start({}, &error);
  if (!server) {
    std::fprintf(stderr, "versus_bench: %s\n", error.c_str());
    return 1;
  }
  const std::string url = server->url_with_login();
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return 1;
  const pid_t service = fork();
  if (service == 0) {
    dup2(pipe_fd[1], STDERR_FILENO);
    execl(argv[1], argv[1], "versus-service", "--server", url.c_str(), "--quiet", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fd[1]);
  {
    std::string said;
    char c;
    while (said.find("serving on") == std::string::npos && read(pipe_fd[0], &c, 1) == 1) said += c;
  }

  // Matches a second: 64 players at a time, each asking for match after match and playing whoever it
  // gets: ten rising reports, side 0's last one 2500.
  std::atomic<int64_t> results{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  const int kPlayers = 64;
  for (int p = 0; p < kPlayers; ++p)
    threads.emplace_back([&, p] {
      Player me(url, "p" + std::to_string(p));
      for (int round = 0; !stop; ++round) {
        me.want("w" + std::to_string(p) + "x" + std::to_string(round));
        auto m = me.next(Kind::match, nullptr, 3000);
        if (!m) continue;
        for (int k = 1; k <= 10; ++k) me.score(m->match, m->match.side == 0 && k == 10 ? 2500 : 200 * k);
        me.link->flush();
        if (me.next(Kind::result, nullptr, 5000)) ++results;
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // connected and running
  const int64_t before = results;
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const int64_t matches = (results - before) / 2;
  const double took = std::chrono::duration<double>(Clock::now() - t0).count();
  stop = true;
  for (auto& t : threads) t.join();
  std::printf(
      "matches a second, one service instance: %.0f (%lld matches in %.1f s, %d players at a time,\n"
      "  11 messages per player each)\n",
      matches / took, static_cast<long long>(matches), took, kPlayers);

  // Score latency: one report every 5 ms, opponent's inbox.
  {
    Player a(url, "lat-a"), b(url, "lat-b");
    a.want("lat-wa");
    a.next(Kind::wait);
    b.want("lat-wb");
    auto ma = a.next(Kind::match);
    auto mb = b.next(Kind::match);
    std::vector<double> ms;
    for (int k = 1; k <= 2000 && ma && mb; ++k) {
      const auto sent = Clock::now();
      a.score(ma->match, k);
      a.link->flush();
      Clock::time_point got;
      if (!b.next(Kind::score, &got, 2000)) break;
      ms.push_back(std::chrono::duration<double, std::milli>(got - sent).count());
      // b is still here: a report of its own now and then, or the referee would end the match.
      if (k % 100 == 0) b.score(mb->match, k / 100);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty())
      std::printf(
          "score latency, player to player on loopback: median %.2f ms, 99th percentile %.2f ms (%zu reports)\n",
          ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.size());
  }

  // Memory: the service and the server before and after 1000 players have asked.
  {
    const long service_before = rss_kib(service), server_before = rss_kib(server->pid());
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < 1000; ++i) {
      players.push_back(std::make_unique<Player>(url, "m" + std::to_string(i)));
      players.back()->want("mw" + std::to_string(i));
    }
    int matched = 0;
    for (auto& p : players) matched += p->next(Kind::match, nullptr, 5000) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long service_after = rss_kib(service), server_after = rss_kib(server->pid());
    std::printf(
        "memory for 1000 players who asked (%d paired into %d running matches; the queue holds at most one):\n"
        "  service %ld KiB -> %ld KiB (+%ld KiB), server %ld KiB -> %ld KiB (+%ld KiB)\n",
        matched, matched / 2, service_before, service_after, service_after - service_before, server_before,
        server_after, server_after - server_before);
  }
  kill(service, SIGTERM);
  waitpid(service, nullptr, 0);
  return 0;
}
