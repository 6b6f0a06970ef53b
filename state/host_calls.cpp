/*
 * Turns plain native functions into calls on the host: a function packs its arguments as HostArg
 * values and passes them, with a method name and a descriptor, to the bridge. The table
 * kHostMethods repeats those names and descriptors for look-up through host_method_descriptor; the
 * calls themselves do not consult it, so a changed method has to be edited in both places. Two
 * globals are used: ex_szUuid is read for the reward request and ex_bFullAd is set for the full
 * advert.
 */
#include "state/host_calls.h"

#include <cstring>

#include "state/globals.h"
#include "state/host_bridge.h"

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kInt = "(I)V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kSnapshot = "([I[B)V";
constexpr const char* kTextResult = "()Ljava/lang/String;";
constexpr int kRewardIdLength = 12;

// Fits methods without arguments: the argument list stays at its empty default, which is what
// "()V" describes.
void call(const char* name) { host_call(name, kVoid); }
}  // namespace

// The three snapshot rows are sent from state/save_files.cpp, which spells out the descriptor
// itself, so a change to kSnapshot must be made there too.
const HostMethod kHostMethods[] = {
    {kHostClass, "doGameCall", kText},
    {kHostClass, "doHomepageCall", kVoid},
    {kHostClass, "doFacebookQuorvan", kVoid},
    {kHostClass, "doYoutubeQuorvan", kVoid},
    {kHostClass, "doEtcLink", kVoid},
    {kHostClass, "doHelp", kVoid},
    {kHostClass, "doCharge", kInt},
    {kHostClass, "doReward", kText},
    {kHostClass, "doMultiPlayLogin", kVoid},
    {kHostClass, "doMultiPlayLogout", kVoid},
    {kHostClass, "doMultiPlayStart", kVoid},
    {kHostClass, "doMultiPlayEnd", kVoid},
    {kHostClass, "doMultiPlayScore", kInt},
    {kHostClass, "doInfoChange", kSnapshot},
    {kHostClass, "doMultiPlayResult", kSnapshot},
    {kHostClass, "doArcdPlayResult", kSnapshot},
    {kHostClass, "doFirstTreasureGet", kVoid},
    {kHostClass, "doLeaderboards", kVoid},
    {kHostClass, "doAchievement", kVoid},
    {kHostClass, "doToastMessage", kText},
    {kHostClass, "doBannerAdOn", kVoid},
    {kHostClass, "doBannerAdOff", kVoid},
    {kHostClass, "doMiddleAdOn", kVoid},
    {kHostClass, "doMiddleAdOff", kVoid},
    {kHostClass, "doFullAdOn", kVoid},
    {kHostClass, "doExit", kVoid},
    {kGdprHostClass, "gdpr_getCountry", kTextResult},
    {kGdprHostClass, "gdpr_getLanguage", kTextResult},
    {kGdprHostClass, "gdpr_openUrl", kText},
};
const int kHostMethodCount = static_cast<int>(sizeof kHostMethods / sizeof kHostMethods[0]);

// Class and name must both match by content; neither may be null, since strcmp reads them.
const char* host_method_descriptor(const char* class_name, const char* name) {
  for (const HostMethod& m : kHostMethods)
    if (std::strcmp(m.class_name, class_name) == 0 && std::strcmp(m.name, name) == 0) return m.descriptor;
  return nullptr;
}

void doGameCall(const char* package_name) {
  host_call("doGameCall", kText, {std::string(package_name ? package_name : "")});
}
void doHomepageCall() { call("doHomepageCall"); }
void doFacebookQuorvan() { call("doFacebookQuorvan"); }
void doYoutubeQuorvan() { call("doYoutubeQuorvan"); }
void doEtcLink() { call("doEtcLink"); }
void doHelp() { call("doHelp"); }

void doCharge(int32_t product) { host_call("doCharge", kInt, {product}); }

void doReward() {
  size_t length = strnlen(ex_szUuid, sizeof ex_szUuid);
  // A 36-character identifier gives 36 - 12 = 24, so characters 24 to 35 are sent; with 12 or
  // fewer the start stays 0 and the whole text goes out.
  size_t start = length > kRewardIdLength ? length - kRewardIdLength : 0;
  host_call("doReward", kText, {std::string(ex_szUuid + start, length - start)});
}

void doMultiPlayLogin() { call("doMultiPlayLogin"); }
void doMultiPlayLogout() { call("doMultiPlayLogout"); }
void doMultiPlayStart() { call("doMultiPlayStart"); }
void doMultiPlayEnd() { call("doMultiPlayEnd"); }
// Widened because HostArg has no 16-bit kind and "I" takes an int32_t.
void doMultiPlayScore(int16_t score) { host_call("doMultiPlayScore", kInt, {static_cast<int32_t>(score)}); }
void doFirstTreasureGet() { call("doFirstTreasureGet"); }
void doLeaderboards() { call("doLeaderboards"); }
void doAchievement() { call("doAchievement"); }

void doToastMessage(const char* text) { host_call("doToastMessage", kText, {std::string(text ? text : "")}); }

void doBannerAdOn() { call("doBannerAdOn"); }
void doBannerAdOff() { call("doBannerAdOff"); }
void doMiddleAdOn() { call("doMiddleAdOn"); }
void doMiddleAdOff() { call("doMiddleAdOff"); }

void doFullAdOn() {
  ex_bFullAd = true;
  call("doFullAdOn");
}

void doExit() { call("doExit"); }

// The host's names lack "Device"; the text passed here must match the host, not the C++ name.
std::string gdpr_getDeviceCountry() { return host_call_string(kGdprHostClass, "gdpr_getCountry", kTextResult); }
std::string gdpr_getDeviceLanguage() { return host_call_string(kGdprHostClass, "gdpr_getLanguage", kTextResult); }
void gdpr_openUrl(const std::string& url) { host_call_class(kGdprHostClass, "gdpr_openUrl", kText, {url}); }
