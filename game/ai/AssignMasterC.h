// AssignMasterC: gives the companion on its object the player as its master when it has none:
// an ally placed in a scene whose player is only created once the scene runs (SpawnPlayerC).
// It must come before the AIfriendC on the object, and the spawner before the ally in the scene.
#pragma once

#include "host/reflect/Fields.h"

class AssignMasterC : public st::Component {
 public:
  ST_COMPONENT(AssignMasterC)
  static void Describe(st::Fields<AssignMasterC>&) {}

  void Start() override;
};
