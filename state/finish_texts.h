// Short notices of the desktop game's own, in the sixteen languages of the
// game (one row per language index, host_language.h): what a button says when
// its service is missing on this computer, what a goal of specials counts,
// where a locked booster opens, and the challenge's best-score label.
#pragma once

enum FinishText {
  kFinishNotAvailable,     // a toast: the service behind a button is missing here
  kFinishMissilesToFire,   // {1}: missiles still to fire for the goal
  kFinishBombsToSetOff,    // {1}: bombs still to set off
  kFinishMarblesToSetOff,  // {1}: colour marbles still to set off
  kFinishOpensAtStage,     // {1}: the stage whose first play unlocks a booster
  kFinishBestScore,        // the label over the challenge's best score
  kFinishNoBestScore,      // the challenge before its first play
  kFinishTextCount
};

// The text in the current language (English for an unknown one).
const char* finish_text(FinishText entry);
// The text in language index 0..15.
const char* finish_text(FinishText entry, int language);
