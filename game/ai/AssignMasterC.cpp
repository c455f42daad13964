/*
 * Fills an empty master once, at start; a master already set is kept, and a scene without a player
 * only gets a log entry.
 */
#include "game/ai/AssignMasterC.h"

#include "game/ai/AIfriendC.h"
#include "host/core/Engine.h"

void AssignMasterC::Start() {
  AIfriendC* companion = GetComponent<AIfriendC>();
  if (!companion || companion->master) return;
  if (st::SceneObject* player = engine().FindWithTag("Player"))
    companion->master = &player->transform();
  else
    engine().log().Write("AssignMasterC on " + object().path() + " found no player to serve");
}
