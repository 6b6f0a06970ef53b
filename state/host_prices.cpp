/*
 * Splits the host's price text into fixed slots and stores them under the state lock.
 */
#include "state/host_prices.h"

#include <cstring>

#include "state/globals.h"
#include "state/state_lock.h"

namespace {
// Staying below the slot size keeps a zero byte as terminator.
bool fits_slot(size_t length) { return length >= 1 && length < kPriceSlotSize; }
}  // namespace

void parse_charge_prices(const char* text, char (&slots)[kPriceSlots][kPriceSlotSize]) {
  std::memset(slots, 0, sizeof slots);
  if (!text) return;
  const char* pos = text;
  for (int slot = 0; slot < kPriceSlots - 1; ++slot) {
    const char* bar = std::strchr(pos, '|');
    // Here continue keeps pos: "1||3" fills slot 0, finds an empty field for slots 1 to 6, and
    // leaves "|3" for slot 7.
    if (!bar || !fits_slot(static_cast<size_t>(bar - pos))) continue;
    std::memcpy(slots[slot], pos, static_cast<size_t>(bar - pos));
    pos = bar + 1;
  }
  size_t rest = std::strlen(pos);
  if (fits_slot(rest)) std::memcpy(slots[kPriceSlots - 1], pos, rest);
}

void setChargePrices(const char* text) {
  StateGuard guard(g_StateLock());
  parse_charge_prices(text, ex_szChargeMoney);
}
