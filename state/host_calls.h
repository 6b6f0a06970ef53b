// Every call native code makes to the host application. Each one is a static
// method found by its exact name and type descriptor; one the host does not
// have is skipped. None waits for an answer: the host replies, if at all,
// through the entry points of host_entry.h.
#pragma once

#include <cstdint>
#include <string>

struct HostMethod {
  const char* class_name;
  const char* name;
  const char* descriptor;
};
// Every host method the game calls, in the order of the bridge's table
// (the snapshot senders of save_files.h included). Transports and tests check
// themselves against it.
extern const HostMethod kHostMethods[];
extern const int kHostMethodCount;
// The descriptor the game uses for `name`, or null when it calls no such method.
const char* host_method_descriptor(const char* class_name, const char* name);

// Store pages, links and help.
void doGameCall(const char* package_name);
void doHomepageCall();
void doFacebookQuorvan();
void doYoutubeQuorvan();
void doEtcLink();
void doHelp();

// Purchases and rewarded adverts: the answers are setCharge / setReward.
void doCharge(int32_t product);  // 0..5 gold packs, 6 and 7 the packages
void doReward();                 // sends the last 12 characters of ex_szUuid

// The game service: the answers arrive as queued messages.
void doMultiPlayLogin();
void doMultiPlayLogout();
void doMultiPlayStart();
void doMultiPlayEnd();
void doMultiPlayScore(int16_t score);
void doFirstTreasureGet();
void doLeaderboards();
void doAchievement();

void doToastMessage(const char* text);

void doBannerAdOn();
void doBannerAdOff();
void doMiddleAdOn();
void doMiddleAdOff();
void doFullAdOn();  // marks ex_bFullAd first, so the return does not open the pause popup

void doExit();

// The consent manager's questions to the device (empty when unanswered).
std::string gdpr_getDeviceCountry();
std::string gdpr_getDeviceLanguage();
void gdpr_openUrl(const std::string& url);
