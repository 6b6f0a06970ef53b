// A NATS server of the test's own on a free loopback port, the match service
// on it, and players that speak to it as raw NATS clients.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "versus/child_server.h"
#include "versus/nats_link.h"
#include "versus/protocol.h"
#include "versus/service.h"

namespace versus_test {

using namespace std::chrono_literals;

// One player's connection and everything that reached its inbox.
class RawPlayer {
 public:
  explicit RawPlayer(const std::string& url, const std::string& player) : player_(player) {
    std::string error;
    link = versus::NatsLink::connect(url, "test-" + player, &error);
    // A constructor cannot use ASSERT, so a failed connection is recorded as a failure and leaves
    // link null; sending anything needs the link.
    EXPECT_NE(link, nullptr) << error;
    if (!link) return;
    inbox = link->new_inbox();
    // The handler can run while the test thread is inside next(), hence the lock. The bytes are
    // copied by length into the queue, so they outlast the message and may contain zeros.
    link->subscribe(inbox, "", [this](const versus::NatsMessage& m) {
      std::lock_guard<std::mutex> hold(lock_);
      got_.emplace_back(m.data, m.size);
      cv_.notify_all();
    });
    link->flush();
  }
  void want(const std::string& want_id, const std::string& name = "P", const std::string& flag = "KR") {
    // The inbox goes along as the reply subject, so the service's answers to this want end up in
    // got_.
    link->publish(versus::kWantSubject, versus::encode(versus::Want{want_id, player_, name, flag}), inbox);
    link->flush();
  }
  // Reports under the match that next() stored last, so a match message must have been taken
  // first; leave() depends on it in the same way.
  void score(int32_t s) { score_with(match.match, match.secret, s); }
  void score_with(const std::string& id, const std::string& secret, int32_t s) {
    link->publish(versus::kScoreSubject, versus::encode(versus::ScoreReport{id, secret, s}));
    link->flush();
  }
  void leave() {
    link->publish(versus::kLeaveSubject, versus::encode(versus::Leave{match.match, match.secret, "", 0}));
    link->flush();
  }
  // The next message of `kind` within `wait` (others before it are skipped).
  std::optional<versus::Incoming> next(versus::Incoming::Kind kind, std::chrono::milliseconds wait = 5s) {
    std::unique_lock<std::mutex> hold(lock_);
    // The deadline is fixed once, so skipped messages do not lengthen the wait.
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      while (!got_.empty()) {
        std::string raw = got_.front();
        got_.pop_front();
        // Text that does not parse is dropped just like a message of another kind; neither can be
        // fetched later.
        auto in = versus::parse_incoming(raw.data(), raw.size());
        if (in && in->kind == kind) {
          if (kind == versus::Incoming::Kind::match) match = in->match;
          return in;
        }
      }
      // Waiting releases the lock so that the handler can add messages. One that arrives just as
      // the time runs out leaves the queue filled, and the loop looks at it before giving up.
      if (cv_.wait_until(hold, until) == std::cv_status::timeout && got_.empty()) return std::nullopt;
    }
  }
  // Everything of `kind` that arrives within `wait`.
  int count(versus::Incoming::Kind kind, std::chrono::milliseconds wait) {
    int n = 0;
    const auto until = std::chrono::steady_clock::now() + wait;
    // Each call gets only the time that is left. Messages of other kinds arriving meanwhile are
    // taken off the queue and lost to later calls.
    while (std::chrono::steady_clock::now() < until)
      if (next(kind, std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())))
        ++n;
    return n;
  }

  std::unique_ptr<versus::NatsLink> link;
  std::string inbox;
  versus::MatchFound match;

 private:
  std::string player_;
  std::mutex lock_;
  std::condition_variable cv_;
  std::deque<std::string> got_;
};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server = versus::ChildServer::start({}, &error);
    ASSERT_NE(server, nullptr) << error;
    url = server->url_with_login();
    versus::ServiceConfig config;
    config.server = url;
    config.sweep_ms = 100;
    // With 1.5 s instead of the default 10 s a test can wait out a silence; a match meant to go on
    // needs reports from both players within that time.
    config.rules.timeout_ms = 1500;
    if (std::getenv("TESS_VERSUS_LOG"))
      config.log = [](const std::string& l) { fprintf(stderr, "svc: %s\n", l.c_str()); };
    service = versus::MatchService::start(config, &error);
    ASSERT_NE(service, nullptr) << error;
  }
  void TearDown() override {
    // The service goes first, while the server it is connected to is still running.
    service.reset();
    server.reset();
  }
  // Two players paired into one match.
  void pair(RawPlayer& a, RawPlayer& b) {
    a.want("wantA");
    // Waiting for this answer puts a in the queue before b asks, which makes a side 0; two wants
    // sent at once on separate connections could arrive in either order.
    ASSERT_TRUE(a.next(versus::Incoming::Kind::wait));
    b.want("wantB");
    ASSERT_TRUE(a.next(versus::Incoming::Kind::match));
    ASSERT_TRUE(b.next(versus::Incoming::Kind::match));
    ASSERT_EQ(a.match.match, b.match.match);
  }

  std::unique_ptr<versus::ChildServer> server;
  std::unique_ptr<versus::MatchService> service;
  std::string url;
};

}  // namespace versus_test
