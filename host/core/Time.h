// Time: the engine's clocks for the current frame. Read it through Engine::time().
#pragma once

#include <cstdint>

namespace st {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;         // seconds per physics step
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped to this

  double time = 0;           // scaled seconds since start; holds while the time scale is 0
  double unscaledTime = 0;   // real seconds since start
  double fixedTime = 0;      // scaled seconds of physics steps taken
  float deltaTime = 0;       // scaled seconds of this frame (the fixed step inside fixed hooks)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;   // frames begun; 0 before the first
  bool inFixedStep = false;
};

}  // namespace st
