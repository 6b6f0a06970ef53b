// The match service on a server of its own: pairing, relaying, the result to
// both, and clients that do everything wrong.
#include <set>

#include "service_fixture.h"

namespace versus_test {
namespace {

using Kind = versus::Incoming::Kind;

TEST_F(ServiceTest, PairsInOrderRelaysScoresAndSendsOneResultToBoth) {
  RawPlayer a(url, "alice"), b(url, "bob"), c(url, "carol");
  pair(a, b);
  EXPECT_EQ(a.match.side, 0);
  EXPECT_EQ(b.match.side, 1);
  EXPECT_EQ(a.match.opp_flag, "KR");
  EXPECT_NE(a.match.secret, b.match.secret) << "each player its own secret";
  EXPECT_GE(a.match.board, 1);
  EXPECT_LE(a.match.board, 20);
  // The third waits for the next.
  c.want("wantC");
  EXPECT_TRUE(c.next(Kind::wait));
  a.score(400);
  auto relayed = b.next(Kind::score);
  ASSERT_TRUE(relayed);
  EXPECT_EQ(relayed->score.score, 400);
  // The same moment: b's 2500 is in first, a's finds the match over.
  b.score(1500);
  a.score(1900);
  ASSERT_TRUE(a.next(Kind::score));
  b.score(2600);
  a.score(2700);
  auto ra = a.next(Kind::result), rb = b.next(Kind::result);
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->result.winner, rb->result.winner);
  EXPECT_EQ(ra->result.winner, 1);
  EXPECT_EQ(versus::end_name(ra->result.end), std::string("score"));
  EXPECT_EQ(a.count(Kind::result, 300ms), 1) << "a's late report gets the same result again, once";
  EXPECT_EQ(b.count(Kind::result, 300ms), 0);
}

TEST_F(ServiceTest, ASilentOrLeavingPlayerLosesAndAShortStallLosesNothing) {
  RawPlayer a(url, "alice"), b(url, "bob");
  pair(a, b);
  // Both report within the 1.5 s time-out for 2 s: nothing ends.
  for (int i = 0; i < 4; ++i) {
    a.score(100 + i);
    b.score(200 + i);
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_EQ(a.count(Kind::result, 0ms), 0);
  // b goes silent: a wins once the time-out has passed.
  for (int i = 0; i < 5; ++i) {
    a.score(300 + i);
    std::this_thread::sleep_for(400ms);
  }
  auto r = a.next(Kind::result, 1s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result.winner, 0);
  EXPECT_EQ(versus::end_name(r->result.end), std::string("silent"));

  // A new match for the same two: V works again and again.
  a.want("wantA2");
  b.want("wantB2");
  ASSERT_TRUE(a.next(Kind::match));
  ASSERT_TRUE(b.next(Kind::match));
  b.leave();
  auto left = a.next(Kind::result);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->result.winner, 0);
  EXPECT_EQ(versus::end_name(left->result.end), std::string("left"));
}

// Garbage, huge messages, floods, unknown subjects and forged reports change no match and stop no service.
TEST_F(ServiceTest, HostileClientsChangeNothing) {
  RawPlayer a(url, "alice"), b(url, "bob");
  pair(a, b);
  std::string error;
  auto hostile = versus::NatsLink::connect(url, "hostile", &error);
  ASSERT_NE(hostile, nullptr) << error;
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  const std::string huge(60000, '{');
  const std::string forged = versus::encode(versus::ScoreReport{a.match.match, "0000", 2600});
  const std::string no_secret = R"({"match":")" + a.match.match + R"(","score":2600})";
  const std::string float_score =
      R"({"match":")" + a.match.match + R"(","secret":")" + a.match.secret + R"(","score":2600.5})";
  const std::string negative = versus::encode(versus::ScoreReport{a.match.match, a.match.secret, -5});
  for (const char* subject : {versus::kWantSubject, versus::kScoreSubject, versus::kLeaveSubject,
                              versus::kRecordSubject, versus::kTopSubject, "tess.versus.nothing", "tess.>"}) {
    for (const std::string& bad : {garbage, huge, std::string(), std::string("null"), std::string("[]"), forged,
                                   no_secret, std::string(R"({"want":"x"})")})
      hostile->publish(subject, bad, "_INBOX.hostile");
  }
  // What only looks like a's report: a fractional or negative score with a's own secret.
  hostile->publish(versus::kScoreSubject, float_score);
  hostile->publish(versus::kScoreSubject, negative);
  // A want whose reply goes to a service subject instead of an inbox is not answered there.
  hostile->publish(versus::kWantSubject, versus::encode(versus::Want{"w1", "mallory", "M", ""}), versus::kScoreSubject);
  // A flood of well-formed but forged reports.
  for (int i = 0; i < 20000; ++i) hostile->publish(versus::kScoreSubject, forged);
  hostile->flush(10000);
  // The match goes on as if nothing had happened.
  a.score(500);
  b.score(10);
  auto relayed = b.next(Kind::score, 10s);
  ASSERT_TRUE(relayed);
  EXPECT_EQ(relayed->score.score, 500);
  EXPECT_EQ(a.count(Kind::result, 200ms) + b.count(Kind::result, 200ms), 0);
  EXPECT_GT(service->counters().dropped.load(), 20000);
  // Nobody else's secret works either: b's secret with a's match id is b's own report.
  b.score_with(b.match.match, a.match.secret + "x", 2500);
  EXPECT_EQ(a.count(Kind::result, 300ms), 0);
}

}  // namespace
}  // namespace versus_test
