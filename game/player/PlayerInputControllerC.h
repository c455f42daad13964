// PlayerInputControllerC: turns the stick and buttons into the motor's input, with sprint, stamina and dodge rolls.
#pragma once

#include <cstdint>

#include "host/anim/AnimationClip.h"
#include "host/core/Routine.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class CharacterMotorC;
class StatusC;

namespace st {
class CharacterController;
}

class PlayerInputControllerC : public st::Component {
 public:
  ST_COMPONENT(PlayerInputControllerC)
  static void Describe(st::Fields<PlayerInputControllerC>& f);

  // Dodge tuning: whether rolls are on, what one costs and the clip of each direction.
  class DodgeSetting {
   public:
    static constexpr std::string_view kTypeName = "PlayerInputControllerC.DodgeSetting";
    static void Describe(st::Fields<DodgeSetting>& f);
    bool canDodgeRoll = false;
    int32_t staminaUse = 25;
    st::Asset<st::AnimationClip> dodgeForward;
    st::Asset<st::AnimationClip> dodgeLeft;
    st::Asset<st::AnimationClip> dodgeRight;
    st::Asset<st::AnimationClip> dodgeBack;
  };

  st::Ref<st::SceneObject> mainModel;  // StatusC.mainModel when not set, else its own object
  float walkSpeed = 6.0f;
  float sprintSpeed = 12.0f;
  bool canSprint = true;
  bool sprint = false;
  bool recover = false;
  float staminaRecover = 1.4f;  // seconds before the first point comes back
  float useStamina = 0.04f;     // seconds per point drained while sprinting
  bool dodging = false;
  st::Asset<st::Texture> staminaGauge;
  st::Asset<st::Texture> staminaBorder;
  float maxStamina = 100.0f;
  float stamina = 100.0f;
  float lastTime = 0.0f;  // game time of the last tap, shared by all four directions
  float recoverStamina = 0.0f;
  st::Vec3 dir = {0, 0, 1};  // local direction of the roll under way
  bool useMecanim = true;
  DodgeSetting dodgeRollSetting;
  st::Ref<CharacterMotorC> motor;
  st::Ref<st::CharacterController> controller;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // One recovery tick: a point back, at most one a frame.
  void StaminaRecovery();
  // Drains a point every useStamina seconds while the sprint lasts.
  st::Routine Dasher();
  // One roll with the given clip: half a second of evasion and quick movement along dir.
  st::Routine DodgeRoll(st::Asset<st::AnimationClip> anim);

 private:
  bool OnGround() const;
  // Starts the roll of one tap row when the tap is the second of a double tap.
  void DodgeTap(float earliest, float latest, bool axisTest, st::Vec3 rollDir,
                const st::Asset<st::AnimationClip>& clip);
  void PlayDodgeClip(const st::Asset<st::AnimationClip>& clip);

  st::Ref<StatusC> status_;
  st::RoutineId dasher_;  // the one drain routine, so a quick restart never drains twice
};
