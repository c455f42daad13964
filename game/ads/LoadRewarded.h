// LoadRewarded: asks the rewarded networks that failed to load to try again, every 5 seconds of
// game time while the internet is reachable.
#pragma once

#include "host/reflect/Fields.h"

class LoadRewarded : public st::Component {
 public:
  ST_COMPONENT(LoadRewarded)
  static void Describe(st::Fields<LoadRewarded>& f) { f.Field("interval", &LoadRewarded::interval); }

  static constexpr float kInterval = 5;  // seconds between requests

  float interval = 10;  // seconds to the next request

  void Start() override { interval = kInterval; }
  void Update() override;
};
