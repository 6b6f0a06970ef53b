// The texts of every table by table, language and entry, for the tools that
// list and measure them all, and the desktop host's own notices.
#pragma once

#include <string>
#include <vector>

enum class TextTable { tutorial, desc, host, caption };
constexpr TextTable kTextTables[] = {TextTable::tutorial, TextTable::desc, TextTable::host, TextTable::caption};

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
  kHostOpponent,  // {1} the opponent's name (a text)
  kHostYourRank,  // {1} the rank
  kHostNoRank,
  kHostOffline,     // the leaderboard without the service: the player's own best scores
  kHostSaveFailed,  // a save file could not be written (full disk, read-only folder)
  kHostTextCount
};

// The words the game writes over its wordless buttons, titles and panels, the
// consent screens' texts and the few labels of its own.
enum CaptionText {
  kCapStage,
  kCapClear,
  kCapFailed,
  kCapScore,
  kCapResult,
  kCapBest,
  kCapPlayTime,
  kCapYouWin,
  kCapYouLose,
  kCapMap,
  kCapRetry,
  kCapNext,
  kCapBooster,
  kCapMoreMoves,
  kCapMoves,
  kCapOk,
  kCapYes,
  kCapNo,
  kCapContinue,
  kCapExit,
  kCapSoundOn,
  kCapSoundOff,
  kCapBuy,
  kCapGold,
  kCapShop,
  kCapChallenge,
  kCapGameService,  // the button of the games service (achievements, leaderboard)
  kCapShare,
  kCapMore,  // more games
  kCapOptions,
  kCapAchievements,
  kCapLeaderboard,
  kCapSignIn,
  kCapSignOut,
  kCapVideos,
  kCapCommunity,
  kCapFreeGold,
  kCapRateUs,
  kCapHelp,
  kCapPrivacy,
  kCapReward,
  kCapStart,
  kCapSpecialOffer,
  kCapStarterPackage,
  kCapMegaPackage,
  kCapLuckySpin,
  kCapSpin,  // the wheel's start button
  kCapSkip,
  kCapCollect,
  kCapGoal,
  kCapAuto,
  kCapMissionComplete,
  kCapStageClear,
  kCapPlay,
  kCapAgree,
  kCapDisagree,
  kCapLearnMore,
  kCapPrivacyTitle,   // the consent screen's title
  kCapWithdrawTitle,  // the withdrawal question's title
  kCapConsentText,    // what the consent covers; names the agree button
  kCapWithdrawText,   // what withdrawing does
  kCapFreeGift,       // the map's spin button while its free spin is ready
  kCapMe,             // the player's side of the versus bar
  kCapOpponent,       // the other side
  kCaptionTextCount
};

// One row per language, in the order above.
extern const char* const kCaptionTexts[16][kCaptionTextCount];

const char* table_name(TextTable table);  // "tutorial", "desc", "host", "caption"
int table_size(TextTable table);
// "" outside the table; a language outside 0..15 reads as English.
const char* table_text(TextTable table, int language, int entry);
// The host notice in the current language.
const char* host_text(HostText entry);
// The caption in the current language.
const char* caption_text(CaptionText entry);
// `text` with {1}, {2}, ... replaced by the numbers in order, grouped as the
// current language writes them.
std::string fill_in(const std::string& text, const std::vector<long long>& numbers);
