// What each exported entry point of the host class does with the arguments
// it receives, after the transport has turned them into plain arrays: the
// JNI entry points (platform/jni) and the desktop host both come through here,
// so the phone and the desktop convert the same way. Any of these may run on
// the host's thread.
#pragma once

#include <cstdint>
#include <span>

namespace host_entry {

using Bytes = std::span<const int8_t>;

// Country (at most 3 bytes), language (at most 15) and version name (at most
// 11); an array that is too long counts as empty. Ends in setLanguageEtc.
void setCountryLangVername(Bytes country, Bytes language, Bytes versionName);
// A completed purchase: setChargeGold.
void setCharge(int32_t amount);
// A rewarded advert: setRewardGold.
void setReward(int32_t amount);
// The price list; an empty one changes nothing.
void setChargePrices(Bytes prices);
// A cloud save: setSavedData with both arrays and their lengths.
void setSavedData(std::span<const int32_t> numbers, Bytes bytes);
// An opponent's or the game service's message: setMultiPlayMessage.
void setGooPlayMessage(Bytes message);
// The opponent found: a flag of at most 3 bytes (else empty) and the stage.
void setGooPlayOppInfo(Bytes flag, int32_t stage);
// The versus stage chosen.
void setSelectIdx(int32_t stage);
// An invitation alarm.
void alarmExecute();

}  // namespace host_entry
