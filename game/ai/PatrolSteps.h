// PatrolSteps: the moves that the three patrols share. They move their
// creature with its capsule controller at constant speed along its facing, without gravity.
#pragma once

namespace st {
class Component;
}

namespace patrol_steps {

// Forward along the creature's facing by `distance` units.
void WalkForward(st::Component& patrol, float distance);
// A random whole heading in [0, 360) degrees; the other two angles stay.
void TurnToRandomHeading(st::Component& patrol);

}  // namespace patrol_steps
