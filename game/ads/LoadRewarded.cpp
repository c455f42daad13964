/*
 * Counts down in frame time and restarts the wait even when the request is skipped.
 */
#include "game/ads/LoadRewarded.h"

#include "game/ads/AdsSequence.h"
#include "host/core/Engine.h"

void LoadRewarded::Update() {
  if (interval > 0) {
    interval -= engine().deltaTime();
    return;
  }
  interval = kInterval;
  if (AdsSequence::Internet_Available && AdsSequence::instance) AdsSequence::instance->LoadRewarded();
}
