// PatrollingAiC: an idle creature turns to a random heading and walks for a while, then stands;
// a non-aggressive animal with the player near runs instead (AIsetC sets Run).
#pragma once

#include <cstdint>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animator;
}
class AIsetC;

class PatrollingAiC final : public st::Component {
 public:
  ST_COMPONENT(PatrollingAiC)
  static void Describe(st::Fields<PatrollingAiC>& f);

  float speed = 4.0f;  // units per second
  st::Ref<AIsetC> ai;  // own when unset
  int32_t state = 0;   // 0 standing, 1 walking
  st::Asset<st::AnimationClip> movingAnimation;  // run, walk and stand clips, from the AI
  st::Asset<st::AnimationClip> walkAnimation;
  st::Asset<st::AnimationClip> idleAnimation;
  st::Ref<st::SceneObject> mainModel;
  float idleDuration = 2.0f;  // seconds standing; 0.1 while running
  float moveDuration = 3.0f;  // seconds walking
  float Duration = 0;         // the stand time after a walk that was not a run
  bool useMecanim = false;
  st::Ref<st::Animator> animator;
  bool Run = false;  // the player is near
  float wait = 0;    // seconds in the current state
  int32_t i = 0;     // 1 once the turn that starts a run has been made

  // The stand time between the legs of a run, seconds.
  static constexpr float kRunPause = 0.1f;

  void Start() override;
  void Update() override;
  void RandomTurning();

 private:
  void StopWalking();
};
