// The native functions behind the host's entry points (host_entry.h). They
// may run on the host's thread: each takes the state lock, and every queue
// operation g_MsgLock.
#pragma once

#include <cstdint>

// Country and flag codes end up in the path of a flag picture, so only 1..3
// ASCII letters count as a code; anything else is no code at all.
bool is_flag_text(const char* text);

// ex_cLanguage = language (English for anything outside 0..15); a country
// code, when given, becomes ex_szPlayer1Flag; a version name, when given,
// ex_cVername; the message queue is emptied.
void setLanguageEtc(int language, const char* country, const char* versionName);

// The opponent found by matchmaking: its flag (empty unless a code), the
// versus stage file, and message "c".
void setMultiPlayOppInfo(const char* flag, int8_t stage);
// The versus stage chosen: ex_cEtcProbIdx and message "s".
void setMultiPlaySelectId(int8_t stage);
// A message of at most 8 bytes, zero-filled to 8 and queued; longer ones are dropped.
void setMultiPlayMessage(const char* bytes, int count);
// The host's alarm (an invitation) arrived.
void alarmExecute();
