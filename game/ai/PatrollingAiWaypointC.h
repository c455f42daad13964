// PatrollingAiWaypointC: an idle monster or animal walks between its waypoints; it stands still
// as soon as its AI leaves Idle.
#pragma once

#include "game/ai/WaypointPatrol.h"

class AIsetC;

class PatrollingAiWaypointC : public WaypointPatrol {
 public:
  ST_COMPONENT(PatrollingAiWaypointC)
  static void Describe(st::Fields<PatrollingAiWaypointC>& f);

  st::Ref<AIsetC> ai;  // own when unset

  void Start() override;
  void Update() override;
};
