/*
 * Applies cleared stages, purchases, rewards and cloud snapshots to the global progress and saves
 * the files concerned. The public functions take the state lock, and the helpers rely on it being
 * held. A snapshot is checked field by field, and each merge reports whether anything changed,
 * which decides if its file is written. Local gains go back to the host as a new snapshot, while a
 * merged one is only saved.
 */
#include "state/progress.h"

#include "state/capped.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/state_lock.h"

namespace {

constexpr int kTreasureStarCap = 15;
constexpr int kTreasureUnlockStage = 30;
constexpr int32_t kFirstPackage = 5001;
constexpr int32_t kSecondPackage = 30001;
constexpr int32_t kMergeItemCap = 32765;

// Needs the stage's old code, so it runs before stageClear overwrites it. A first clear adds all
// its stars; a better replay adds the difference, so going from 1 to 3 adds 2.
void count_treasure_stars(int16_t index, int8_t stars) {
  if (ex_cProb[kTreasureUnlockStage] == kProbLocked || ex_lTreasureTime != 0 || ex_nTreasureIdx != 0 ||
      ex_cTreasureStar >= kTreasureStarCap)
    return;
  int8_t old = ex_cProb[index];
  if (old == kProbCurrent) {
    ex_cTreasureStar = static_cast<int8_t>(ex_cTreasureStar + stars);
    timeWrite();
  } else if (old < stars) {
    ex_cTreasureStar = static_cast<int8_t>(ex_cTreasureStar + (stars - old));
    timeWrite();
  }
}

// The values a remote copy may hold in each field; anything else is damage
// (or a hostile host) and the local value stays.
constexpr int8_t kReviewDone = 2;       // review popup answered
constexpr int8_t kStartCountCap = 10;   // the start counter stops here...
constexpr int8_t kStartSignedIn = 100;  // ...until the sign-in offer sets this
constexpr int8_t kPackageBits = 0x11;   // first and second package bought

bool valid_review(int8_t v) { return v >= 0 && v <= kReviewDone; }
bool valid_start_count(int8_t v) { return (v >= 0 && v <= kStartCountCap) || v == kStartSignedIn; }
bool valid_packages(int8_t v) { return (v & ~kPackageBits) == 0; }
bool valid_code(int8_t v) { return v >= 0 && v <= kProbLocked; }

bool merge_flags(const int8_t* bytes) {
  bool changed = false;
  if (valid_review(bytes[0]) && bytes[0] > ex_cInfo[2]) ex_cInfo[2] = bytes[0], changed = true;
  if (valid_start_count(bytes[1]) && bytes[1] > ex_cInfo[3]) ex_cInfo[3] = bytes[1], changed = true;
  if (valid_packages(bytes[2]) && bytes[2] != 0 && bytes[2] != ex_cInfo[4]) {
    // Package bits are joined, not replaced: 0x01 here and 0x10 from the host give 0x11.
    int8_t merged = static_cast<int8_t>(ex_cInfo[4] | bytes[2]);
    changed = changed || merged != ex_cInfo[4];
    ex_cInfo[4] = merged;
  }
  return changed;
}

bool merge_numbers(const int32_t* numbers) {
  bool changed = false;
  // Both are larger-wins, so a negative remote value never replaces a valid one.
  if (numbers[0] > ex_nArcdScore) ex_nArcdScore = numbers[0], changed = true;
  if (numbers[1] > ex_nGold) ex_nGold = numbers[1], changed = true;
  for (int k = 0; k < kItemCount; ++k) {
    int32_t remote = numbers[2 + k];
    // The cap is tested on the 32-bit value before the cast: 40000 would not fit in an int16_t, so
    // it is ignored rather than clipped.
    if (remote <= kMergeItemCap && remote > ex_nItem[k]) ex_nItem[k] = static_cast<int16_t>(remote), changed = true;
  }
  return changed;
}

// Walks both lists from stage 0. A clear reported for the local current stage makes the next stage
// current, so the following round can carry it further. The walk ends where the host's list turns
// current or locked at a locally cleared stage. Local 3, current, locked with remote 2, 1, current
// becomes 3, 1, current.
bool merge_progress(const int8_t* remote_codes) {
  bool changed = false;
  for (int i = 0; i < kStageCount; ++i) {
    int8_t local = ex_cProb[i];
    int8_t remote = remote_codes[i];
    // A code outside 0..5 is read as no news for this stage.
    if (!valid_code(remote)) continue;
    if (local >= 0 && local <= 2) {
      if (remote <= 3 && remote > local) {
        ex_cProb[i] = remote;
        changed = true;
      } else if (remote == kProbCurrent || remote == kProbLocked) {
        break;
      }
    } else if (local == 3) {
      if (remote == kProbCurrent || remote == kProbLocked) break;
    } else if (local == kProbCurrent) {
      if (remote <= 3) {
        ex_cProb[i] = remote;
        changed = true;
        // The last stage has no next one to make current.
        if (i == kStageCount - 1) break;
        ex_cProb[i + 1] = kProbCurrent;
      } else if (remote == kProbCurrent) {
        break;
      }
    }
  }
  return changed;
}

}  // namespace

void stageClear(int16_t index, int8_t stars) {
  StateGuard guard(g_StateLock());
  if (index < 0 || index >= kStageCount) return;
  count_treasure_stars(index, stars);
  // A current stage has no stars yet, so it takes even 0; otherwise only a higher count is stored.
  if (ex_cProb[index] == kProbCurrent || ex_cProb[index] < stars) ex_cProb[index] = stars;
  ex_nProbIdx = static_cast<int16_t>(index + 1);
  if (index < kStageCount - 1) {
    // Only a locked stage is opened, so replaying an old stage keeps the next one's stars.
    if (ex_cProb[index + 1] == kProbLocked) ex_cProb[index + 1] = kProbCurrent;
  } else {
    ex_nProbIdx = kStageCount;
  }
  probWrite(true);
}

void setSavedData(const int32_t* numbers, int number_count, const int8_t* bytes, int byte_count) {
  if (!numbers || !bytes || number_count != 7 || byte_count != 3 + kStageCount) return;
  StateGuard guard(g_StateLock());
  if (merge_flags(bytes)) infoWrite();
  if (merge_numbers(numbers)) itemscoreWrite(false, false);
  if (merge_progress(bytes + 3)) probWrite(false);
}

void setChargeGold(int32_t amount) {
  if (amount <= 0) return;
  StateGuard guard(g_StateLock());
  ex_cCharge = 1;
  if (amount == kSecondPackage) {
    ex_cInfo[4] = static_cast<int8_t>(ex_cInfo[4] | 0x10);
    infoWrite();
    for (auto& n : ex_nItem) n = add_capped(n, 3);
    ex_nGold = add_capped(ex_nGold, 1000);
  } else if (amount == kFirstPackage) {
    ex_cInfo[4] = static_cast<int8_t>(ex_cInfo[4] | 0x01);
    infoWrite();
    for (int k = 0; k < 3; ++k) ex_nItem[k] = add_capped(ex_nItem[k], 3);
  } else {
    // Any other positive amount is the gold itself.
    ex_nGold = add_capped(ex_nGold, amount);
  }
  itemscoreWrite(false, false);
  // Called apart from itemscoreWrite, so the snapshot goes out even when that write fails.
  doInfoChange();
}

void setRewardGold(int32_t amount) {
  StateGuard guard(g_StateLock());
  // Recorded even when 0 or negative; only a positive amount is credited.
  ex_nRewardGold = amount;
  if (amount <= 0) return;
  ex_nGold = add_capped(ex_nGold, amount);
  itemscoreWrite(false, false);
  doInfoChange();
}
