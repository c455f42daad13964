// PlayerAnimationC: cross-fades the creature's named clips from the movement axes, with the
// walk/run toggle that sets the motor's top speed and spends or refills mana.
#pragma once

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animation;
}

class PlayerAnimationC final : public st::Component {
 public:
  ST_COMPONENT(PlayerAnimationC)
  static void Describe(st::Fields<PlayerAnimationC>& f);

  float runMaxAnimationSpeed = 1.0f;
  float walkMaxAnimationSpeed = 0.5f;
  float backMaxAnimationSpeed = 1.0f;
  float sprintAnimationSpeed = 1.5f;  // not read; kept so creature scenes may still set it
  bool changeAnim = true;  // ground clips may be chosen; off for 1 s after being airborne
  st::Ref<st::SceneObject> player;     // whose controller says "on ground"; own object if unset
  st::Ref<st::SceneObject> mainModel;  // the model with the named-clip animation
  st::Asset<st::AnimationClip> idle;
  st::Asset<st::AnimationClip> run;
  st::Asset<st::AnimationClip> walk;
  st::Asset<st::AnimationClip> right;
  st::Asset<st::AnimationClip> left;
  st::Asset<st::AnimationClip> back;
  st::Asset<st::AnimationClip> hurt;
  bool change = false;  // run mode, toggled with the key A

  void Start() override;
  void Update() override;
  // After the inventory swapped the clips for a weapon's: the run speed goes to the strafes too.
  void AnimationSpeedSet();
  // Lets ground clips play again one second after the creature was last airborne.
  st::Routine idleAnim();

  // Mana and top-speed figures of the toggle (per frame, not per second).
  static constexpr float kRunTopSpeed = 7.0f;
  static constexpr float kWalkTopSpeed = 3.0f;
  static constexpr float kRunLeftManaCost = 0.04f;
  static constexpr float kIdleManaRefill = 0.06f;
  static constexpr float kManaRefillCeiling = 100.0f;
  static constexpr int kHurtLayer = 5;

 private:
  st::Animation* ModelAnimation() const;
  void SetSpeed(st::Animation& animation, const st::Asset<st::AnimationClip>& clip, float speed);
  void CrossFadeTo(const st::Asset<st::AnimationClip>& clip);

  st::RoutineId idleRoutine_{};  // the one pending idleAnim, restarted in every airborne frame
  bool reported_ = false;        // a missing motor, status or controller was logged
};
