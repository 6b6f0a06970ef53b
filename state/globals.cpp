/*
 * Defines the game-wide variables and gives them their starting values in one place,
 * reset_globals. A static object calls it during static initialisation, and a later call returns
 * to the same state. A variable added here needs a line in reset_globals too, or a later call
 * would leave its old value.
 */
#include "state/globals.h"

#include <cstring>

#include "state/codes.h"

int8_t ex_cLanguage;
int8_t ex_cInfo[5];
int32_t ex_nGold;
int16_t ex_nItem[kItemCount];
int32_t ex_nArcdScore;
int8_t ex_cProb[kStageCount];
int16_t ex_nProbIdx;
int64_t ex_lSpinTime;
int64_t ex_lTreasureTime;
int16_t ex_nTreasureIdx;
int8_t ex_cTreasureStar;
char ex_szUuid[38];
int8_t ex_cPlaytype;
int8_t ex_cPopup;
int8_t ex_cEtcProbIdx;
int32_t ex_nRewardGold;
int8_t ex_cCharge;
char ex_szChargeMoney[8][32];
char ex_cVername[12];
char ex_szPlayer1Flag[4];
char ex_szPlayer2Flag[4];
int8_t ex_cLogin;
int8_t ex_cYoutube;
char ex_cMultiPlayMsg[8];
bool ex_bFirst;
bool ex_bInvite;
bool ex_bCall;
bool ex_bFullAd;
int64_t ex_sndTime;

std::mutex g_MsgLock;
std::list<std::array<char, 8>> msgList;
std::string g_strInfoName, g_strProbName, g_strTimeName, g_strItemName, g_strUuidInfoName;
int8_t g_cStarAniDone, g_cHammerAniDone, g_cShuffleAniDone, g_cRltPopupView;
uint64_t g_nSeed;
bool g_bSaveFailing;
int64_t g_lSaveFailureToast;

namespace {
// This must stand below the variables: a file's objects are constructed in order of definition,
// and reset_globals clears msgList and the strings, which have to exist by then.
struct InitialValues {
  InitialValues() { reset_globals(); }
} initial_values;
}  // namespace

void reset_globals() {
  ex_cLanguage = 1;
  const int8_t info[5] = {0, 1, 0, 1, 0};
  std::memcpy(ex_cInfo, info, sizeof info);
  ex_nGold = 20;
  for (auto& n : ex_nItem) n = 2;
  ex_nArcdScore = 0;
  ex_cProb[0] = kProbCurrent;
  // memset can fill the array because each code is one byte: indexes 1 to 4999 become locked,
  // while index 0 stays current, matching ex_nProbIdx = 0 below.
  std::memset(ex_cProb + 1, kProbLocked, kStageCount - 1);
  ex_nProbIdx = 0;
  ex_lSpinTime = ex_lTreasureTime = 0;
  ex_nTreasureIdx = 0;
  ex_cTreasureStar = 0;
  std::memset(ex_szUuid, 0, sizeof ex_szUuid);
  ex_cPlaytype = play_type::stage;
  ex_cPopup = popup_id::none;
  ex_cEtcProbIdx = 0;
  ex_nRewardGold = 0;
  ex_cCharge = 0;
  std::memset(ex_szChargeMoney, 0, sizeof ex_szChargeMoney);
  std::memset(ex_cVername, 0, sizeof ex_cVername);
  std::memset(ex_szPlayer1Flag, 0, sizeof ex_szPlayer1Flag);
  std::memset(ex_szPlayer2Flag, 0, sizeof ex_szPlayer2Flag);
  ex_cLogin = ex_cYoutube = 0;
  std::memset(ex_cMultiPlayMsg, 0, sizeof ex_cMultiPlayMsg);
  ex_bFirst = ex_bInvite = ex_bCall = ex_bFullAd = false;
  ex_sndTime = 0;
  {
    // The inner block releases the lock as soon as the list is empty.
    std::lock_guard<std::mutex> lock(g_MsgLock);
    msgList.clear();
  }
  g_strInfoName.clear();
  g_strProbName.clear();
  g_strTimeName.clear();
  g_strItemName.clear();
  g_strUuidInfoName.clear();
  g_cStarAniDone = g_cHammerAniDone = g_cShuffleAniDone = g_cRltPopupView = 0;
  g_nSeed = 0;
  g_bSaveFailing = false;
  g_lSaveFailureToast = 0;
}
