/*
 * Moves and turns a creature for the patrols, which scale the distance by frame time themselves: 4
 * units per second over 0.02 s is passed as 0.08.
 */
#include "game/ai/PatrolSteps.h"

#include "game/ai/CreatureBody.h"
#include "game/ai/CreatureClips.h"
#include "host/core/Engine.h"

namespace patrol_steps {

void WalkForward(st::Component& patrol, float distance) {
  creature_body::Move(patrol, patrol.transform().forward() * distance);
}

void TurnToRandomHeading(st::Component& patrol) {
  st::Vec3 angles = patrol.transform().eulerAngles();
  angles.y = static_cast<float>(patrol.engine().random().Range(0, 360));
  patrol.transform().SetEulerAngles(angles);
}



}  // namespace patrol_steps
