/*
 * Enters the creature AI's components in the shared type registry, one call per type, with Swarm.h
 * supplying three of them. A new component needs its own include and call here. WaypointPatrol has
 * no entry because it is only the base of two registered patrols.
 */
#include "game/ai/RegisterAiTypes.h"

#include "game/ai/AIfriendC.h"
#include "game/ai/AIsetC.h"
#include "game/ai/AssignMasterC.h"
#include "game/ai/FlyingEnemyC.h"
#include "game/ai/MonsterSkillC.h"
#include "game/ai/NPCPatrollingC.h"
#include "game/ai/PatrollingAiC.h"
#include "game/ai/PatrollingAiWaypointC.h"
#include "game/ai/RespawnMonsterC.h"
#include "game/ai/Swarm.h"
#include "game/ai/forceRagdol.h"
#include "host/reflect/TypeRegistry.h"

void RegisterAiTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<AIsetC>();
  types.Register<MonsterSkillC>();
  types.Register<AIfriendC>();
  types.Register<AssignMasterC>();
  types.Register<PatrollingAiC>();
  types.Register<PatrollingAiWaypointC>();
  types.Register<NPCPatrollingC>();
  types.Register<FlyingEnemyC>();
  types.Register<forceRagdol>();
  types.Register<RespawnMonsterC>();
  types.Register<Swarm>();
  types.Register<SwarmCenter>();
  types.Register<Bird>();
}
