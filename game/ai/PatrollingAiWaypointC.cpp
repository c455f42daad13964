#include "game/ai/PatrollingAiWaypointC.h"

#include "game/ai/AIsetC.h"
#include "game/ai/PatrollingAiC.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"

void PatrollingAiWaypointC::Describe(st::Fields<PatrollingAiWaypointC>& f) {
  WaypointPatrol::Describe(f);
  f.Field("ai", &PatrollingAiWaypointC::ai);
  WaypointPatrol::DescribeWalk(f);
}

void PatrollingAiWaypointC::Start() {
  if (!ai) ai = GetComponent<AIsetC>();
  if (!ai) {
    engine().log().Write("PatrollingAiWaypointC on " + object().path() +
                         " needs an AIsetC; it stays still");
    SetEnabled(false);
    return;
  }
  movingAnimation = ai->movingAnimation;
  idleAnimation = ai->idleAnimation;
  mainModel = ai->mainModel ? ai->mainModel : st::Ref<st::SceneObject>(&object());
  useMecanim = ai->useMecanim;
  animator = ai->animator;
  if (useMecanim && !animator && mainModel) animator = mainModel->GetComponent<st::Animator>();
  DetachWaypoints();
}

void PatrollingAiWaypointC::Update() {
  if (!ai || ai->followState != AIsetC::AIState::Idle) return;
  // A person who also flees (a PatrollingAiC beside it) runs first: the waypoint walk waits
  // while that walk or run is under way, so the two never steer the body at once.
  if (const PatrollingAiC* flight = GetComponent<PatrollingAiC>(); flight && flight->state == 1)
    return;
  Patrol();
}
