// FlyingEnemyC: a monster that hovers out of reach, drops to the ground when its target comes
// close, lands, fights there with its AI and motor, and climbs again when the target moves away.
#pragma once

#include <cstdint>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animator;
}
class AIsetC;

class FlyingEnemyC : public st::Component {
 public:
  ST_COMPONENT(FlyingEnemyC)
  static void Describe(st::Fields<FlyingEnemyC>& f);

  int32_t flying = 0;     // 0 hovering or standing, 1 dropping, 2 climbing
  bool onGround = false;  // it starts in the air
  st::Ref<st::Transform> target;  // the AI's target whenever it has one
  float distance = 0;             // horizontal, to the target
  float flyDownRange = 5.5f;      // drops when the target is this near or nearer
  float flyUpRange = 8.5f;        // climbs when the target is this far or farther
  float flyingSpeed = 8.0f;       // units per second, up or down
  float flyUpHeight = 7.0f;       // units a take-off climbs
  float landingDelay = 0.4f;      // seconds from touching ground to fighting
  float currentHeight = 0;        // at take-off
  st::Asset<st::AnimationClip> flyDownAnimation;
  st::Asset<st::AnimationClip> flyUpAnimation;
  st::Asset<st::AnimationClip> landingAnimation;
  st::Ref<st::SceneObject> mainModel;
  bool useMecanim = false;
  st::Ref<st::Animator> animator;
  st::Ref<AIsetC> ai;  // own when unset

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const st::ControllerHit& hit) override;

  void FlyDown();
  void FlyUp();
  st::Routine Landing();

 private:
  void SetMotor(bool enabled);
  void Climb();
  void Drop();

  bool landing_ = false;  // a Landing routine runs: later contacts of the drop start no other
};
