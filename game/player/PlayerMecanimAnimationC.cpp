/*
 * Feeds the axes and ground contact into animator parameters each frame, while the play methods go
 * straight to a named state. Start must first settle the model, animator and controller, as Update
 * does no more than log without the last two. The AttackTriggerC drives the pause: while it casts
 * or flinches, Update stops before the movement part.
 */
#include "game/player/PlayerMecanimAnimationC.h"

#include "game/combat/AttackTriggerC.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

void PlayerMecanimAnimationC::Describe(st::Fields<PlayerMecanimAnimationC>& f) {
  f.Field("player", &PlayerMecanimAnimationC::player)
      .Field("mainModel", &PlayerMecanimAnimationC::mainModel)
      .Field("animator", &PlayerMecanimAnimationC::animator)
      .Field("controller", &PlayerMecanimAnimationC::controller)
      .Field("moveHorizontalState", &PlayerMecanimAnimationC::moveHorizontalState)
      .Field("moveVerticalState", &PlayerMecanimAnimationC::moveVerticalState)
      .Field("jumpState", &PlayerMecanimAnimationC::jumpState)
      .Field("hurtState", &PlayerMecanimAnimationC::hurtState)
      .Field("jumping", &PlayerMecanimAnimationC::jumping)
      .Field("attacking", &PlayerMecanimAnimationC::attacking)
      .Field("flinch", &PlayerMecanimAnimationC::flinch)
      .Operation("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation)
      .Operation("PlayAnim", &PlayerMecanimAnimationC::PlayAnim);
}

void PlayerMecanimAnimationC::Start() {
  if (!player) player = &object();
  auto* trigger = GetComponent<AttackTriggerC>();
  if (!mainModel) mainModel = trigger && trigger->mainModel ? trigger->mainModel.get() : &object();
  // Relies on mainModel being filled just above, at least with the own object.
  if (!animator) animator = mainModel->GetComponent<st::Animator>();
  controller = player->GetComponent<st::CharacterController>();
  // The counterpart of PlayerAnimationC, which sets this flag to false in its Start.
  if (trigger) trigger->useMecanim = true;
}

void PlayerMecanimAnimationC::Update() {
  if (!animator || !controller) {
    // Once, not every frame.
    if (!reported_)
      engine().log().Write("PlayerMecanimAnimationC on " + object().path() +
                           " needs an animator and a player controller");
    reported_ = true;
    return;
  }
  const auto* trigger = GetComponent<AttackTriggerC>();
  // Without an AttackTriggerC both flags stay false and movement is fed on every frame.
  attacking = trigger && trigger->isCasting;
  flinch = trigger && trigger->flinch;
  // Has to come before the early return: after it, a flinch would never reach the animator.
  animator->SetBool(hurtState, flinch);
  // The movement parameters hold their last values through an attack or a flinch.
  if (attacking || flinch) return;

  if (!controller->isGrounded()) {
    // Remembers that the jump parameter was raised, so landing clears it once instead of on each
    // grounded frame. A landing during an attack is handled on the first frame after it.
    jumping = true;
    animator->SetBool(jumpState, true);
    return;
  }
  const st::Input& input = engine().input();
  animator->SetFloat(moveHorizontalState, input.GetAxis("Horizontal"));
  animator->SetFloat(moveVerticalState, input.GetAxis("Vertical"));
  if (jumping) {
    jumping = false;
    animator->SetBool(jumpState, false);
  }
}

void PlayerMecanimAnimationC::AttackAnimation(std::string anim) {
  if (!animator) return;
  // The flag jumping is left alone, so if the creature is still airborne once the attack ends,
  // Update raises the parameter again.
  animator->SetBool(jumpState, false);
  animator->Play(anim);
}

void PlayerMecanimAnimationC::PlayAnim(std::string anim) {
  if (animator) animator->Play(anim);
}

void PlayerMecanimAnimationC::SetWeaponType(int32_t val, std::string idle) {
  if (!animator) return;
  // This parameter name is fixed, unlike the movement, jump and hurt names, which are fields.
  animator->SetInteger("weaponType", val);
  animator->Play(idle);
}
