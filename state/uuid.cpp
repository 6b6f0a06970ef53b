/*
 * Builds the identifier as text from the clock alone. The time in 100-nanosecond steps fills the
 * first three groups, and uuid_step chains seeded with the wall-clock seconds fill the last two.
 * Creating one also overwrites g_nSeed.
 */
#include "state/uuid.h"

#include <cstdio>

#include "engine/clock.h"
#include "state/globals.h"

void get_system_time(uint64_t* out) {
  int64_t sec = 0, usec = 0;
  engine::clock::time_of_day(sec, usec);
  *out = static_cast<uint64_t>(sec) * 10000000u + static_cast<uint64_t>(usec) * 10u + 0x01B21DD213814000ull;
}

int M_Create_UUID(char* buffer) {
  uint64_t t_stamp = 0;
  get_system_time(&t_stamp);

  uint64_t s1 = uuid_step(static_cast<uint64_t>(engine::clock::wall_seconds()));
  uint64_t s2 = uuid_step(s1);
  uint64_t s3 = uuid_step(s2);
  uint64_t c = uuid_step(static_cast<uint64_t>(engine::clock::wall_seconds()));
  g_nSeed = c;

  // The 24 characters up to the last dash and their zero fill the 25 bytes exactly. Setting 0x1000
  // marks version 1, so a high part of 0x01F0 prints as 11F0, and the variant bits keep the fourth
  // group's first byte within 80 to BF.
  std::snprintf(buffer, 25, "%8.8X-%4.4X-%4.4X-%2.2X%2.2X-", static_cast<unsigned>(t_stamp & 0xFFFFFFFFu),
                static_cast<unsigned>((t_stamp >> 32) & 0xFFFFu), static_cast<unsigned>((t_stamp >> 48) | 0x1000u),
                static_cast<unsigned>(0x80u | ((c >> 24) & 0x3Fu)), static_cast<unsigned>((c >> 16) & 0xFFu));
  // The lowest bit of the first byte is set because the standard marks a node that is not a real
  // network address this way.
  const unsigned node[6] = {
      static_cast<unsigned>(((s1 >> 16) & 0xFEu) | 1u), static_cast<unsigned>((s1 >> 24) & 0x7Fu),
      static_cast<unsigned>((s2 >> 16) & 0xFFu),        static_cast<unsigned>((s2 >> 24) & 0x7Fu),
      static_cast<unsigned>((s3 >> 16) & 0xFFu),        static_cast<unsigned>((s3 >> 24) & 0x7Fu),
  };
  // Each pair overwrites the zero left by the one before; the last pair lands at 34 and 35, its
  // zero at 36.
  for (int i = 0; i < 6; ++i) std::snprintf(buffer + 24 + 2 * i, 3, "%2.2X", node[i]);
  return 1;
}
