// The referee's rules, report by report, as the service receives them.
#include "versus/referee.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using versus::Match;
using versus::MatchEnd;
using versus::Verdict;

// Both players count as heard at the start, so silence runs from there even for one who never
// reports: with a 10 s time-out, a sweep at 11001 ms ends such a match.
Match fresh_match() {
  Match m;
  m.id = "match1";
  m.start_ms = 1000;
  m.players[0].secret = "secretA";
  m.players[1].secret = "secretB";
  m.players[0].heard_ms = m.players[1].heard_ms = 1000;
  return m;
}

// One event fed to the referee. For a leave, points is the score the leave carries; a tick uses
// only at_ms, so its match, secret and points are left blank.
struct Step {
  enum Kind { score, leave, tick } kind;
  std::string match, secret;
  int32_t points;
  int64_t at_ms;
  Verdict verdict;  // what the report is judged (ignored for ticks)
};

// A match played from fresh_match() through the steps in order, then compared with the winner, end
// and scores given here. The winner is an index into players, so 0 is the one with secretA.
struct Case {
  const char* name;
  std::vector<Step> steps;
  int winner;  // after the last step; -1 none
  MatchEnd end;
  std::array<int32_t, 2> scores;
};

// Must equal start_ms in fresh_match(), because the times in the table are written as offsets from
// it.
constexpr int64_t T = 1000;  // the match's start
// These repeat the strings fresh_match() sets; changed on one side only, good reports would be
// judged old or forged. They must also stay above kCases, which copies them at start-up, when
// objects in a file are initialized in order of definition.
const std::string A = "secretA", B = "secretB", M = "match1";

// The expected verdicts rest on an allowance counted from the player's last report, dropped ones
// included. 2500 at T + 100 exceeds 1500 + 60, and sent again a second later it faces 1500 + 600 =
// 2100 each time; counted from the start, T + 2100 would allow 2760 and let it through. After a 3
// s stall the limit is 1500 + 1800 = 3300, so a rise from 1000 to 2400 counts. For silence, 9900
// ms after the last report ends nothing and 10001 ms does.
const Case kCases[] = {
    {"a forged secret counts for nobody",
     {{Step::score, M, "secretX", 2600, T + 9000, Verdict::forged},
      {Step::score, M, "", 100, T + 9000, Verdict::forged},
      {Step::leave, M, "secretX", 0, T + 9000, Verdict::forged}},
     -1,
     MatchEnd::none,
     {0, 0}},
    {"a score for another (older) match is not this one's",
     {{Step::score, "match0", A, 500, T + 2000, Verdict::old_match}},
     -1,
     MatchEnd::none,
     {0, 0}},
    {"a falling score is dropped, the counted one stays",
     {{Step::score, M, A, 800, T + 2000, Verdict::counted},
      {Step::score, M, A, 300, T + 3000, Verdict::falling},
      {Step::score, M, A, 800, T + 4000, Verdict::unchanged},
      {Step::score, M, A, 900, T + 5000, Verdict::counted}},
     -1,
     MatchEnd::none,
     {900, 0}},
    {"a score faster than the game can score is dropped, every second it is sent again",
     {{Step::score, M, A, 2500, T + 100, Verdict::too_fast},
      {Step::score, M, A, 2500, T + 1100, Verdict::too_fast},
      {Step::score, M, A, 2500, T + 2100, Verdict::too_fast},
      {Step::score, M, B, 1400, T + 2200, Verdict::counted}},
     -1,
     MatchEnd::none,
     {0, 1400}},
    {"a big rise after a long but allowed stall counts",
     {{Step::score, M, A, 1000, T + 500, Verdict::counted}, {Step::score, M, A, 2400, T + 3500, Verdict::counted}},
     -1,
     MatchEnd::none,
     {2400, 0}},
    {"2500 in the same moment: the first report in the service's order wins, the second finds it over",
     {{Step::score, M, A, 2000, T + 5000, Verdict::counted},
      {Step::score, M, B, 2000, T + 5000, Verdict::counted},
      {Step::score, M, B, 2510, T + 6000, Verdict::counted},
      {Step::score, M, A, 2530, T + 6000, Verdict::old_match}},
     1,
     MatchEnd::score,
     {2000, 2510}},
    {"a stall shorter than the time-out pauses nothing and loses nothing",
     {{Step::score, M, A, 500, T + 1000, Verdict::counted},
      {Step::score, M, B, 500, T + 1000, Verdict::counted},
      {Step::tick, "", "", 0, T + 1000 + 9900, Verdict::counted},
      {Step::score, M, B, 900, T + 10900, Verdict::counted},
      {Step::score, M, A, 1200, T + 11000, Verdict::counted}},
     -1,
     MatchEnd::none,
     {1200, 900}},
    {"silence past the time-out forfeits, and the silent player's late score finds the match over",
     {{Step::score, M, A, 500, T + 1000, Verdict::counted},
      {Step::score, M, B, 500, T + 9000, Verdict::counted},
      {Step::tick, "", "", 0, T + 11001, Verdict::counted},
      {Step::score, M, A, 2500, T + 12000, Verdict::old_match}},
     1,
     MatchEnd::silent,
     {500, 500}},
    {"a player that never reports forfeits once the time-out has passed since the start",
     {{Step::score, M, A, 300, T + 6000, Verdict::counted}, {Step::tick, "", "", 0, T + 10001, Verdict::counted}},
     0,
     MatchEnd::silent,
     {300, 0}},
    {"silence is judged at the next report even before a sweep",
     {{Step::score, M, B, 200, T + 9000, Verdict::counted}, {Step::score, M, A, 100, T + 10600, Verdict::old_match}},
     1,
     MatchEnd::silent,
     {0, 200}},
    {"both silent: no winner", {{Step::tick, "", "", 0, T + 10001, Verdict::counted}}, -1, MatchEnd::abandoned, {0, 0}},
    {"a leave that overtook the last reports wins with the score it carries",
     {{Step::score, M, A, 1900, T + 5000, Verdict::counted},
      {Step::score, M, B, 2100, T + 5000, Verdict::counted},
      {Step::leave, M, A, 2600, T + 5500, Verdict::counted},
      {Step::score, M, B, 2500, T + 5600, Verdict::old_match}},
     0,
     MatchEnd::score,
     {2600, 2100}},
    {"a leave with a forged secret or a falling score is no win",
     {{Step::score, M, A, 1900, T + 5000, Verdict::counted},
      {Step::leave, M, "secretX", 2600, T + 5000, Verdict::forged},
      {Step::leave, M, A, 100, T + 5500, Verdict::left}},
     1,
     MatchEnd::left,
     {1900, 0}},
    {"the player who leaves loses, once; nothing counts after it",
     {{Step::score, M, A, 700, T + 2000, Verdict::counted},
      {Step::leave, M, A, 0, T + 3000, Verdict::left},
      {Step::leave, M, B, 0, T + 3000, Verdict::old_match},
      {Step::score, M, B, 2500, T + 9000, Verdict::old_match}},
     1,
     MatchEnd::left,
     {700, 0}},
};

TEST(Referee, DecidesEveryMatchOnce) {
  const versus::RefereeRules rules;  // 10 s time-out, 1500 + 600 points a second
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own match, since a decided one takes no more reports.
    Match m = fresh_match();
    int decided = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.kind == Step::tick) {
        // A sweep that ends the match adds 1 here, like a deciding report below; a tick has no
        // verdict to compare, so the rest of the loop is skipped.
        decided += versus::check_silence(m, rules, s.at_ms);
        continue;
      }
      const versus::Outcome o = s.kind == Step::score
                                    ? versus::report_score(m, rules, s.match, s.secret, s.points, s.at_ms)
                                    : versus::report_leave(m, rules, s.match, s.secret, s.points, s.at_ms);
      // Names make a failure readable, and the std::string on one side makes this a comparison of
      // text, not of pointers.
      EXPECT_EQ(versus::verdict_name(o.verdict), std::string(versus::verdict_name(s.verdict)));
      decided += o.decided;
    }
    EXPECT_EQ(m.winner, c.winner);
    EXPECT_EQ(versus::end_name(m.end), std::string(versus::end_name(c.end)));
    EXPECT_EQ(m.over, c.end != MatchEnd::none);
    // Summing over the steps catches a match decided twice as well as one that is over although no
    // call said it had decided it.
    EXPECT_EQ(decided, m.over ? 1 : 0) << "decided exactly once";
    EXPECT_EQ(m.players[0].score, c.scores[0]);
    EXPECT_EQ(m.players[1].score, c.scores[1]);
    // Nothing after the decision changes it.
    if (m.over) {
      const int winner = m.winner;
      // Both players send the right match and secret with 9999 points, well past the winning 2500,
      // so being over is what must turn them away. The sweep after the loop comes long past the
      // time-out for both, and it may not turn the result into an abandoned match either.
      for (const std::string& secret : {A, B}) {
        EXPECT_FALSE(versus::report_score(m, rules, M, secret, 9999, T + 20000).decided);
        EXPECT_FALSE(versus::report_leave(m, rules, M, secret, 9999, T + 20000).decided);
      }
      EXPECT_FALSE(versus::check_silence(m, rules, T + 100000));
      EXPECT_EQ(m.winner, winner);
    }
  }
}

}  // namespace
