#include "state/host_entry.h"

#include <cstring>
#include <string>

#include "state/host_language.h"
#include "state/host_native.h"
#include "state/host_prices.h"
#include "state/progress.h"

namespace host_entry {

namespace {
// Copies the bytes into a zeroed buffer of N bytes when they leave room for
// the terminating zero; otherwise the buffer stays empty.
template <size_t N>
void copy_if_fits(char (&buffer)[N], Bytes bytes) {
  std::memset(buffer, 0, N);
  if (bytes.size() <= N - 1 && !bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
}
}  // namespace

void setCountryLangVername(Bytes country, Bytes language, Bytes versionName) {
  char country_text[4], language_text[16], version_text[12];
  copy_if_fits(country_text, country);
  copy_if_fits(language_text, language);
  copy_if_fits(version_text, versionName);
  setLanguageEtc(language_index_for_code(language_text), country_text, version_text);
}

void setCharge(int32_t amount) { setChargeGold(amount); }

void setReward(int32_t amount) { setRewardGold(amount); }

void setChargePrices(Bytes prices) {
  if (prices.empty()) return;
  std::string text(reinterpret_cast<const char*>(prices.data()), prices.size());
  ::setChargePrices(text.c_str());
}

void setSavedData(std::span<const int32_t> numbers, Bytes bytes) {
  ::setSavedData(numbers.data(), static_cast<int>(numbers.size()), bytes.data(), static_cast<int>(bytes.size()));
}

void setGooPlayMessage(Bytes message) {
  // Longer than any message: dropped before the count could overflow an int.
  if (message.size() > 8) return;
  setMultiPlayMessage(reinterpret_cast<const char*>(message.data()), static_cast<int>(message.size()));
}

void setGooPlayOppInfo(Bytes flag, int32_t stage) {
  char flag_text[4];
  copy_if_fits(flag_text, flag);
  setMultiPlayOppInfo(flag_text, static_cast<int8_t>(stage));
}

void setSelectIdx(int32_t stage) { setMultiPlaySelectId(static_cast<int8_t>(stage)); }

void alarmExecute() { ::alarmExecute(); }

}  // namespace host_entry
