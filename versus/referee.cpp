#include "versus/referee.h"

namespace versus {

int side_of(const Match& match, const std::string& secret) {
  if (secret.empty()) return -1;
  for (int side = 0; side < 2; ++side)
    if (match.players[side].secret == secret) return side;
  return -1;
}

namespace {

void finish(Match& match, int winner, MatchEnd end, int64_t now_ms) {
  match.over = true;
  match.winner = winner;
  match.end = end;
  match.ended_ms = now_ms;
}

}  // namespace

Outcome report_score(Match& match, const RefereeRules& rules, const std::string& match_id, const std::string& secret,
                     int32_t score, int64_t now_ms) {
  Outcome out;
  out.side = side_of(match, secret);
  if (out.side < 0) {
    out.verdict = Verdict::forged;
    return out;
  }
  if (match_id != match.id || match.over) {
    out.verdict = Verdict::old_match;
    return out;
  }
  PlayerSlot& player = match.players[out.side];
  // A silence longer than the time-out has already lost, even when the sweep has not noticed it yet.
  if (check_silence(match, rules, now_ms)) {
    out.verdict = Verdict::old_match;
    out.decided = true;
    return out;
  }
  const int64_t since = now_ms > player.heard_ms ? now_ms - player.heard_ms : 0;
  player.heard_ms = now_ms;
  if (score < player.score) {
    out.verdict = Verdict::falling;
    return out;
  }
  if (score == player.score) {
    out.verdict = Verdict::unchanged;
    return out;
  }
  const int64_t allowed = rules.burst + rules.points_per_second * since / 1000;
  if (static_cast<int64_t>(score) - player.score > allowed) {
    out.verdict = Verdict::too_fast;
    return out;
  }
  player.score = score;
  out.verdict = Verdict::counted;
  if (score >= kWinScore) {
    finish(match, out.side, MatchEnd::score, now_ms);
    out.decided = true;
  }
  return out;
}

Outcome report_leave(Match& match, const RefereeRules& rules, const std::string& match_id, const std::string& secret,
                     int32_t final_score, int64_t now_ms) {
  Outcome out = report_score(match, rules, match_id, secret, final_score, now_ms);
  if (out.side < 0 || out.decided || out.verdict == Verdict::old_match) return out;
  finish(match, 1 - out.side, MatchEnd::left, now_ms);
  out.verdict = Verdict::left;
  out.decided = true;
  return out;
}

bool check_silence(Match& match, const RefereeRules& rules, int64_t now_ms) {
  if (match.over) return false;
  const bool silent0 = now_ms - match.players[0].heard_ms > rules.timeout_ms;
  const bool silent1 = now_ms - match.players[1].heard_ms > rules.timeout_ms;
  if (!silent0 && !silent1) return false;
  if (silent0 && silent1)
    finish(match, -1, MatchEnd::abandoned, now_ms);
  else
    finish(match, silent0 ? 1 : 0, MatchEnd::silent, now_ms);
  return true;
}

const char* verdict_name(Verdict v) {
  switch (v) {
    case Verdict::counted:
      return "counted";
    case Verdict::unchanged:
      return "unchanged";
    case Verdict::forged:
      return "forged";
    case Verdict::old_match:
      return "old_match";
    case Verdict::falling:
      return "falling";
    case Verdict::too_fast:
      return "too_fast";
    case Verdict::left:
      return "left";
  }
  return "?";
}

const char* end_name(MatchEnd e) {
  switch (e) {
    case MatchEnd::none:
      return "none";
    case MatchEnd::score:
      return "score";
    case MatchEnd::left:
      return "left";
    case MatchEnd::silent:
      return "silent";
    case MatchEnd::abandoned:
      return "abandoned";
  }
  return "none";
}

std::optional<MatchEnd> end_from_name(const std::string& name) {
  for (MatchEnd e : {MatchEnd::none, MatchEnd::score, MatchEnd::left, MatchEnd::silent, MatchEnd::abandoned})
    if (name == end_name(e)) return e;
  return std::nullopt;
}

}  // namespace versus
