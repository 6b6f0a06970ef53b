// Changes to progress and the economy that come from a cleared stage or from
// the host (purchases, rewarded adverts, cloud saves). The host functions may
// run on the host's thread: each takes the state lock.
#pragma once

#include <cstdint>

// Records stage `index` cleared with `stars` (0..3): treasure stars, the
// progress code, the next stage unlocked, the progress file written and sent.
void stageClear(int16_t index, int8_t stars);

// Merges a snapshot from the host; ignored unless the arrays have exactly 7
// numbers and 5003 bytes. Stars only rise and the frontier only advances.
void setSavedData(const int32_t* numbers, int number_count, const int8_t* bytes, int byte_count);

// Credits a completed purchase (5001 and 30001 are the two packages).
void setChargeGold(int32_t amount);

// Credits a rewarded advertisement.
void setRewardGold(int32_t amount);
