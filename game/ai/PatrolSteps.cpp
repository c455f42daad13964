#include "game/ai/PatrolSteps.h"

#include "game/ai/CreatureClips.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

namespace patrol_steps {

void WalkForward(st::Component& patrol, float distance) {
  if (auto* controller = patrol.GetComponent<st::CharacterController>())
    controller->Move(patrol.transform().forward() * distance);
}

void TurnToRandomHeading(st::Component& patrol) {
  st::Vec3 angles = patrol.transform().eulerAngles();
  angles.y = static_cast<float>(patrol.engine().random().Range(0, 360));
  patrol.transform().SetEulerAngles(angles);
}

void StartWalking(bool useMecanim, const st::Ref<st::Animator>& animator,
                  const st::Ref<st::SceneObject>& model,
                  const st::Asset<st::AnimationClip>& movingClip) {
  if (useMecanim)
    creature_clips::SetBool(animator, "run", true);
  else
    creature_clips::CrossFade(model, movingClip);
}

void StopWalking(bool useMecanim, const st::Ref<st::Animator>& animator,
                 const st::Ref<st::SceneObject>& model,
                 const st::Asset<st::AnimationClip>& idleClip) {
  if (useMecanim)
    creature_clips::SetBool(animator, "run", false);
  else
    creature_clips::CrossFade(model, idleClip);
}

}  // namespace patrol_steps
