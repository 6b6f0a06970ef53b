/*
 * Stores what the host reports in the ex_ globals and turns versus events into queued messages.
 * Functions that write globals hold the state lock, and the queue functions take g_MsgLock inside
 * it, so that is the lock order to keep; setMultiPlayMessage uses the queue alone.
 */
#include "state/host_native.h"

#include <cstring>

#include "state/globals.h"
#include "state/host_language.h"
#include "state/host_queue.h"
#include "state/state_lock.h"

namespace {
constexpr size_t kFlagLength = 3;

void queue_code(char code) {
  HostMessage message{};
  message[0] = code;
  queue_host_message(message);
}

// Copies a text of at most size - 1 characters into a zeroed buffer.
template <size_t N>
void set_text(char (&buffer)[N], const char* text) {
  std::memset(buffer, 0, N);
  std::memcpy(buffer, text, strnlen(text, N - 1));
}

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool is_flag_text(const char* text) {
  if (!text) return false;
  // Looks at no more than 4 characters: a length of 4 already means too long, so "KORE" is refused
  // without reading further.
  size_t length = strnlen(text, kFlagLength + 1);
  if (length == 0 || length > kFlagLength) return false;
  for (size_t i = 0; i < length; ++i)
    if (!is_ascii_letter(text[i])) return false;
  return true;
}

void setLanguageEtc(int language, const char* country, const char* versionName) {
  StateGuard guard(g_StateLock());
  ex_cLanguage = (language < 0 || language >= kLanguageCount) ? kDefaultLanguage : static_cast<int8_t>(language);
  if (is_flag_text(country)) set_text(ex_szPlayer1Flag, country);
  if (versionName && versionName[0]) set_text(ex_cVername, versionName);
  clear_host_messages();
}

void setMultiPlayOppInfo(const char* flag, int8_t stage) {
  StateGuard guard(g_StateLock());
  // Cleared before the check, so a refused flag does not leave an earlier opponent's flag behind.
  std::memset(ex_szPlayer2Flag, 0, sizeof ex_szPlayer2Flag);
  if (is_flag_text(flag)) set_text(ex_szPlayer2Flag, flag);
  ex_cEtcProbIdx = stage;
  // Queued last, so whoever takes the "c" finds the flag and stage already set.
  queue_code('c');
}

void setMultiPlaySelectId(int8_t stage) {
  StateGuard guard(g_StateLock());
  ex_cEtcProbIdx = stage;
  queue_code('s');
}

void setMultiPlayMessage(const char* bytes, int count) {
  if (count < 0 || count > kHostMessageSize || (count > 0 && !bytes)) return;
  HostMessage message{};
  if (count > 0) std::memcpy(message.data(), bytes, static_cast<size_t>(count));
  queue_host_message(message);
}

void alarmExecute() {
  StateGuard guard(g_StateLock());
  ex_bInvite = true;
}
