// The texts of every table by table, language and entry, for the tools that
// list and measure them all, and the desktop host's own notices.
#pragma once

#include <string>
#include <vector>

enum class TextTable { tutorial, desc, host };
constexpr TextTable kTextTables[] = {TextTable::tutorial, TextTable::desc, TextTable::host};

// The desktop host's leaderboard, achievement and versus notices ({1} and {2}
// stand for numbers and may come in either order).
enum HostText {
  kHostLeaderboard,
  kHostBestChallengeScore,  // {1} the score
  kHostStagesCleared,       // {1} how many
  kHostStars,               // {1} how many
  kHostAchievements,        // {1} unlocked, {2} in all
  kHostFirstStage,
  kHostTenStages,
  kHostHundredStages,
  kHostThirtyStars,
  kHostFirstTreasure,
  kHostChallengePoints,
  kHostVersusKey,      // how to ask for a versus match from the map
  kHostVersusWaiting,  // the other desktop has not connected yet
  kHostNoOpponent,
  kHostSaveFailed,  // a save file could not be written (full disk, read-only folder)
  kHostTextCount
};

const char* table_name(TextTable table);  // "tutorial", "desc", "host"
int table_size(TextTable table);
// "" outside the table; a language outside 0..15 reads as English.
const char* table_text(TextTable table, int language, int entry);
// The host notice in the current language.
const char* host_text(HostText entry);
// `text` with {1}, {2}, ... replaced by the numbers in order.
std::string fill_in(const std::string& text, const std::vector<long long>& numbers);
