#include "game/ai/WaypointPatrol.h"

#include "game/ai/CreatureClips.h"
#include "game/ai/PatrolSteps.h"
#include "host/core/Engine.h"

void WaypointPatrol::DetachWaypoints() {
  if (waypoints.size() < 2) return;
  for (const st::Ref<st::Transform>& point : waypoints)
    if (point) point->SetParent(nullptr, true);
}

void WaypointPatrol::Patrol() {
  const float dt = engine().deltaTime();
  if (state >= 1) patrol_steps::WalkForward(*this, speed * dt);
  if (wait >= idleDuration && state == 0) {
    if (SetWaypointCount() >= 2) {
      if (randomWaypoints)
        RandomWaypoint();
      else
        WaypointStep();
    } else {
      RandomTurning();
    }
  }
  if (wait >= moveDuration && state == 1) {
    StopWalking();
  } else if (state == 2) {
    if (!headToPoint) {
      StopWalking();  // the waypoint went away under it
    } else {
      const st::Vec3 point = headToPoint->position();
      const st::Vec3 level{point.x, transform().position().y, point.z};
      transform().LookAt(level);
      distance = Distance(transform().position(), level);
      if (distance <= kArrival) StopWalking();
    }
  }
  wait += dt;
}

// Empty entries (the list starts with three) and waypoints that went away do not count: a list
// of fewer than two real points wanders at random instead of walking to nothing.
int WaypointPatrol::SetWaypointCount() const {
  int count = 0;
  for (const st::Ref<st::Transform>& point : waypoints) count += point ? 1 : 0;
  return count;
}

void WaypointPatrol::RandomWaypoint() {
  // A draw over the real points only, so an empty entry never becomes the target.
  int pick = engine().random().Range(0, SetWaypointCount());
  for (const st::Ref<st::Transform>& point : waypoints) {
    if (!point) continue;
    if (pick-- == 0) return HeadFor(point);
  }
}

void WaypointPatrol::WaypointStep() {
  if (waypoints.empty()) return RandomTurning();
  if (step < 0 || step >= static_cast<int>(waypoints.size())) step = 0;
  const st::Ref<st::Transform> point = waypoints[step];
  step = step + 1 < static_cast<int>(waypoints.size()) ? step + 1 : 0;
  if (point)
    HeadFor(point);
  else
    RandomTurning();
}

void WaypointPatrol::RandomTurning() {
  patrol_steps::TurnToRandomHeading(*this);
  StartWalking();
  wait = 0;
  state = 1;
}

void WaypointPatrol::HeadFor(const st::Ref<st::Transform>& point) {
  headToPoint = point;
  StartWalking();
  wait = 0;
  state = 2;
}

void WaypointPatrol::StartWalking() {
  creature_clips::Run(useMecanim, animator, mainModel, movingAnimation);
}

void WaypointPatrol::StopWalking() {
  creature_clips::Stand(useMecanim, animator, mainModel, idleAnimation);
  wait = 0;
  state = 0;
}
