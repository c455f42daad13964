// WaypointPatrol: the walk between designer-placed waypoints, in order or at random, with random
// wandering when there are fewer than two; shared by PatrollingAiWaypointC (gated by the monster
// AI) and NPCPatrollingC (for people and props without one).
#pragma once

#include <cstdint>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animator;
}

class WaypointPatrol : public st::Component {
 public:
  template <typename T>
  static void Describe(st::Fields<T>& f) {
    f.Field("waypoints", &WaypointPatrol::waypoints)
        .Field("randomWaypoints", &WaypointPatrol::randomWaypoints)
        .Field("speed", &WaypointPatrol::speed);
  }
  // The fields after the AI reference, in their order.
  template <typename T>
  static void DescribeWalk(st::Fields<T>& f) {
    f.Field("state", &WaypointPatrol::state)
        .Field("movingAnimation", &WaypointPatrol::movingAnimation)
        .Field("idleAnimation", &WaypointPatrol::idleAnimation)
        .Field("mainModel", &WaypointPatrol::mainModel)
        .Field("idleDuration", &WaypointPatrol::idleDuration)
        .Field("moveDuration", &WaypointPatrol::moveDuration)
        .Field("headToPoint", &WaypointPatrol::headToPoint)
        .Field("distance", &WaypointPatrol::distance)
        .Field("step", &WaypointPatrol::step)
        .Field("useMecanim", &WaypointPatrol::useMecanim)
        .Field("animator", &WaypointPatrol::animator)
        .Field("wait", &WaypointPatrol::wait);
  }

  std::vector<st::Ref<st::Transform>> waypoints = std::vector<st::Ref<st::Transform>>(3);
  bool randomWaypoints = true;
  float speed = 4.0f;  // units per second
  int32_t state = 0;   // 0 standing, 1 wandering on a random heading, 2 walking to headToPoint
  st::Asset<st::AnimationClip> movingAnimation;
  st::Asset<st::AnimationClip> idleAnimation;
  st::Ref<st::SceneObject> mainModel;
  float idleDuration = 2.0f;  // seconds standing
  float moveDuration = 3.0f;  // seconds of a random wander
  st::Ref<st::Transform> headToPoint;
  float distance = 0;  // horizontal, to headToPoint
  int32_t step = 0;    // the next waypoint in order
  bool useMecanim = false;
  st::Ref<st::Animator> animator;
  float wait = 0;

  // A waypoint this near horizontally is reached, whatever the height.
  static constexpr float kArrival = 0.2f;

  void RandomWaypoint();
  void WaypointStep();
  void RandomTurning();

 protected:
  // Lets the waypoints stay where they are while the creature moves.
  void DetachWaypoints();
  // The walk of one frame.
  void Patrol();

 private:
  int SetWaypointCount() const;
  void HeadFor(const st::Ref<st::Transform>& point);
  void StartWalking();
  void StopWalking();
};
