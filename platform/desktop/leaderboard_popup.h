// The desktop host's leaderboard popup over the running scene: a title, up to
// fifty lines of rank, name and score in two columns, and a last line (the
// player's own rank). A touch anywhere closes it; it swallows every touch
// while it is open.
#pragma once

#include <string>
#include <vector>

struct LeaderboardLine {
  std::string name;
  long long score = 0;
};

void show_leaderboard_popup(const std::string& title, const std::vector<LeaderboardLine>& lines,
                            const std::string& footer);
// The open popup's texts, title first (empty when none is open): for the tests.
std::vector<std::string> leaderboard_popup_texts();
