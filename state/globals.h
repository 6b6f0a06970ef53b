// Game-wide state that outlives a scene. The widths are part of the save-file
// and host-snapshot formats, so they are fixed-size types.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

constexpr int kStageCount = 5000;
constexpr int kItemCount = 5;

// Stage progress codes kept in ex_cProb.
constexpr int8_t kProbCurrent = 4;  // the first stage not yet cleared
constexpr int8_t kProbLocked = 5;   // 0..3 = cleared with that many stars

extern int8_t ex_cLanguage;                         // language index 0..15
extern const char* const ex_cLangTutorial[16][21];  // tutorial and booster texts per language (texts.cpp)
extern const char* const ex_cLangDesc[16][10];      // dialog texts per language (texts.cpp)
extern int8_t ex_cInfo[5];                          // terms, sound, review, start counter, bought packages
extern int32_t ex_nGold;                            // gold
extern int16_t ex_nItem[kItemCount];                // hammer, blue missile, red missile, syringe, magic wand
extern int32_t ex_nArcdScore;                       // best challenge score
extern int8_t ex_cProb[kStageCount];                // per-stage progress code
extern int16_t ex_nProbIdx;                         // stage index to play next; 5000 after the last
extern int64_t ex_lSpinTime;                        // seconds when the free spin was last taken; 0 = available
extern int64_t ex_lTreasureTime;                    // seconds when the current chest was placed; 0 = none
extern int16_t ex_nTreasureIdx;                     // stage index holding the chest; 0 = none
extern int8_t ex_cTreasureStar;                     // stars collected towards the next chest
extern char ex_szUuid[38];                          // device identifier text
extern int8_t ex_cPlaytype;                         // 0 stage, 1 challenge, 2 versus
extern int8_t ex_cPopup;                            // popup on screen, 0 = none
extern int8_t ex_cEtcProbIdx;                       // versus stage file chosen by matchmaking
extern int32_t ex_nRewardGold;                      // gold of the last rewarded advert, waiting to be shown
extern int8_t ex_cCharge;                           // a purchase was credited; the frame loop refreshes and clears it
extern char ex_szChargeMoney[8][32];                // display price of each product
extern char ex_cVername[12];                        // application version name
extern char ex_szPlayer1Flag[4];                    // own country code
extern char ex_szPlayer2Flag[4];                    // opponent's country code
extern int8_t ex_cLogin;                            // 1 while signed in
extern int8_t ex_cYoutube;                          // alternation counter of the video/social button
extern char ex_cMultiPlayMsg[8];                    // message last taken from the host queue
extern bool ex_bFirst;                              // the info file was missing at start-up
extern bool ex_bInvite;                             // the host's alarm call arrived
extern bool ex_bCall;                               // the application went to the background
extern bool ex_bFullAd;                             // a full-screen advert was requested
extern int64_t ex_sndTime;                          // processor clock of the last sound effect

extern std::mutex g_MsgLock;                    // guards msgList
extern std::list<std::array<char, 8>> msgList;  // host messages in arrival order
extern std::string g_strInfoName, g_strProbName, g_strTimeName, g_strItemName, g_strUuidInfoName;
extern int8_t g_cStarAniDone, g_cHammerAniDone, g_cShuffleAniDone, g_cRltPopupView;
extern uint64_t g_nSeed;             // state of the identifier's generator
extern bool g_bSaveFailing;          // the last save file write failed (the player was told)
extern int64_t g_lSaveFailureToast;  // wall-clock seconds the player was last told

// Puts every global back to its initial value (test fixtures and tools call it).
void reset_globals();
