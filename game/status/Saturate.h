// Saturate: the combat arithmetic's guard. Sums and products are taken in 64 bits and held to
// the 32-bit range, so large hits or a long run of levels cannot wrap a value round to a
// negative one.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t Saturate(int64_t value) {
  constexpr int64_t low = std::numeric_limits<int32_t>::min();
  constexpr int64_t high = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < low ? low : value > high ? high : value);
}
