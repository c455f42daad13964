/*
 * Runs the inherited waypoint walk every frame unless freeze is set, which halts movement and the
 * wait timer together, so the walk later resumes mid-leg.
 */
#include "game/ai/NPCPatrollingC.h"

#include "host/anim/Animator.h"
#include "host/core/Engine.h"

void NPCPatrollingC::Describe(st::Fields<NPCPatrollingC>& f) {
  WaypointPatrol::Describe(f);
  WaypointPatrol::DescribeWalk(f);
  f.Field("freeze", &NPCPatrollingC::freeze);
}

void NPCPatrollingC::Start() {
  if (!mainModel) mainModel = &object();
  if (useMecanim && !animator) animator = mainModel->GetComponent<st::Animator>();
  DetachWaypoints();
}

void NPCPatrollingC::Update() {
  if (!freeze) Patrol();
}
