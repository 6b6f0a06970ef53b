// Gold and booster counts are fixed-width fields of the save files and the
// host snapshot: a sum that would pass a field's largest value stops there
// instead of wrapping round to a negative count.
#pragma once

#include <cstdint>
#include <limits>

template <class T>
T add_capped(T value, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(value) + amount;
  if (sum > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
  if (sum < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
  return static_cast<T>(sum);
}
