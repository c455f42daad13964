#include "host/core/Random.h"

namespace st {

// PCG32 (O'Neill): small, fast and the same sequence on every platform, so a seed replays a run.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Reject the top sliver so every value of the span is equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t draw = NextU32();
  while (draw >= limit) draw = NextU32();
  return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  float t = Value();
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

}  // namespace st
