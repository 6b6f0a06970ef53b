// The display prices of the eight products, reported by the host as one text
// of fields separated by '|'. Slots 0..5 are the shop's gold packs, 6 the
// first package and 7 the second, in doCharge order; an empty slot 0 means
// no prices are known.
#pragma once

constexpr int kPriceSlots = 8;
constexpr int kPriceSlotSize = 32;

// Clears every slot, then fills slots 0..6 from the fields in turn: a field of
// 1..31 characters before the next '|' fills its slot and parsing moves past
// the bar; an empty or longer field (or no bar at all) leaves the slot empty
// and the position where it is, so the later slots up to 6 stay empty too.
// Slot 7 takes the unparsed rest when it has 1..31 characters.
void parse_charge_prices(const char* text, char (&slots)[kPriceSlots][kPriceSlotSize]);

// parse_charge_prices into ex_szChargeMoney, under the state lock.
void setChargePrices(const char* text);
