// PatrolSteps: the moves and clip changes that the three patrols share. They move their
// creature with its capsule controller at constant speed along its facing, without gravity.
#pragma once

#include "host/anim/AnimationClip.h"
#include "host/core/Ref.h"
#include "host/io/Asset.h"

namespace st {
class Animator;
class Component;
class SceneObject;
}  // namespace st

namespace patrol_steps {

// Forward along the creature's facing by `distance` units.
void WalkForward(st::Component& patrol, float distance);
// A random whole heading in [0, 360) degrees; the other two angles stay.
void TurnToRandomHeading(st::Component& patrol);
// "run" on, or a cross-fade to the moving clip when it is set.
void StartWalking(bool useMecanim, const st::Ref<st::Animator>& animator,
                  const st::Ref<st::SceneObject>& model,
                  const st::Asset<st::AnimationClip>& movingClip);
// "run" off, or a cross-fade to the idle clip when it is set.
void StopWalking(bool useMecanim, const st::Ref<st::Animator>& animator,
                 const st::Ref<st::SceneObject>& model,
                 const st::Asset<st::AnimationClip>& idleClip);

}  // namespace patrol_steps
