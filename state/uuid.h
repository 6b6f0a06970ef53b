// The installation's identifier: a time-based UUID (version 1) with a random
// node, made once on the first run.
#pragma once

#include <cstdint>

// One step of the identifier's generator (the classic C-runtime LCG constants,
// in 64-bit arithmetic).
constexpr uint64_t uuid_step(uint64_t s) { return s * 214013u + 2531011u; }

// 100-nanosecond intervals since 15 October 1582, from the time of day.
void get_system_time(uint64_t* out);

// Writes 36 characters and a terminating zero into `buffer` (at least 37 bytes).
int M_Create_UUID(char* buffer);
