// NPCPatrollingC: a person or prop without a monster AI walks between its waypoints (or wanders
// at random with fewer than two) unless frozen.
#pragma once

#include "game/ai/WaypointPatrol.h"

class NPCPatrollingC : public WaypointPatrol {
 public:
  ST_COMPONENT(NPCPatrollingC)
  static void Describe(st::Fields<NPCPatrollingC>& f);

  bool freeze = false;  // does nothing while set

  void Start() override;
  void Update() override;
};
