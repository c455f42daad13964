// The engine's seeded random generator, with the game's range rules: a whole-number draw from
// a to b never yields b; a fractional draw may yield both ends.
#pragma once

#include <cstdint>

namespace st {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // A whole number in [a, b); a when b <= a.
  int Range(int a, int b);
  // A number in [a, b], both ends included.
  float Range(float a, float b);
  // A number in [0, 1], both ends included.
  float Value();

  uint32_t NextU32();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace st
