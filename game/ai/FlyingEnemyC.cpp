/*
 * Switches a creature between hovering and ground fighting by its horizontal distance to the AI's
 * target. In Update, flying 0 waits and decides, 1 drops and 2 climbs; a controller contact during
 * the drop starts Landing, and reaching the top ends the climb. Both moves raise the AI's freeze
 * at their start and lower it at their end, so its Update stands aside on the way. CharacterMotorC
 * is switched on at touchdown and off at take-off.
 */
#include "game/ai/FlyingEnemyC.h"

#include <algorithm>

#include "game/ai/AIsetC.h"
#include "game/ai/CreatureClips.h"
#include "game/player/CharacterMotorC.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

namespace clips = creature_clips;

void FlyingEnemyC::Describe(st::Fields<FlyingEnemyC>& f) {
  f.Field("flying", &FlyingEnemyC::flying)
      .Field("onGround", &FlyingEnemyC::onGround)
      .Field("target", &FlyingEnemyC::target)
      .Field("distance", &FlyingEnemyC::distance)
      .Field("flyDownRange", &FlyingEnemyC::flyDownRange)
      .Field("flyUpRange", &FlyingEnemyC::flyUpRange)
      .Field("flyingSpeed", &FlyingEnemyC::flyingSpeed)
      .Field("flyUpHeight", &FlyingEnemyC::flyUpHeight)
      .Field("landingDelay", &FlyingEnemyC::landingDelay)
      .Field("currentHeight", &FlyingEnemyC::currentHeight)
      .Field("flyDownAnimation", &FlyingEnemyC::flyDownAnimation)
      .Field("flyUpAnimation", &FlyingEnemyC::flyUpAnimation)
      .Field("landingAnimation", &FlyingEnemyC::landingAnimation)
      .Field("mainModel", &FlyingEnemyC::mainModel)
      .Field("useMecanim", &FlyingEnemyC::useMecanim)
      .Field("animator", &FlyingEnemyC::animator)
      .Field("ai", &FlyingEnemyC::ai);
}

void FlyingEnemyC::Start() {
  if (!ai) ai = GetComponent<AIsetC>();
  if (!ai || !GetComponent<CharacterMotorC>()) {
    engine().log().Write("FlyingEnemyC on " + object().path() +
                         " needs an AIsetC and a CharacterMotorC; it does not fly");
    SetEnabled(false);
    return;
  }
  // Repeats the AI's own fallback, so the result does not depend on which Start runs first.
  mainModel = ai->mainModel ? ai->mainModel : st::Ref<st::SceneObject>(&object());
  useMecanim = ai->useMecanim;
  animator = ai->animator;
  if (!animator && mainModel) animator = mainModel->GetComponent<st::Animator>();
  SetMotor(false);
}

void FlyingEnemyC::Update() {
  if (!ai) return;
  // The flyer measures its drop against whoever its AI hunts now: a target kept from before
  // (a pet that wandered off) would leave it hovering over the creature that fights it.
  if (ai->followTarget) target = ai->followTarget;
  if (!target) return;
  switch (flying) {
    case 2:
      Climb();
      break;
    case 1:
      Drop();
      break;
    case 0: {
      const st::Vec3 here = transform().position();
      const st::Vec3 there = target->position();
      distance = Distance(st::Vec3{here.x, 0, here.z}, st::Vec3{there.x, 0, there.z});
      // The two tests cannot both act in one frame, since FlyDown leaves onGround false until
      // Landing ends. Between the two ranges the flyer stays as it is.
      if (distance <= flyDownRange && !onGround) FlyDown();
      if (distance >= flyUpRange && onGround) FlyUp();
      break;
    }
    default:
      break;
  }
}

// The climb and the drop go through the capsule controller, so the drop meets the ground (and
// reports the contact that lands it) instead of sinking through it.
void FlyingEnemyC::Climb() {
  if (useMecanim)
    clips::SetBool(animator, "flyUp", true);
  else
    clips::CrossFade(mainModel, flyUpAnimation);
  // currentHeight was taken at take-off, so the top stays fixed: from 2 with a flyUpHeight of 5 it
  // is 7, and at 6.9 a step of 0.2 is cut to 0.1.
  const float top = currentHeight + flyUpHeight;
  // The last step stops at the top, so a take-off gains exactly flyUpHeight.
  const float rise = std::min(flyingSpeed * engine().deltaTime(), top - transform().position().y);
  if (auto* controller = GetComponent<st::CharacterController>())
    controller->Move(transform().up() * rise);
  // The small tolerance lets a position rounded just below the top still end the climb.
  if (transform().position().y >= top - 1e-4f) {
    ai->freeze = false;
    flying = 0;
    if (useMecanim) clips::SetBool(animator, "flyUp", false);
  }
}

// Has no end of its own: flying stays 1 until Landing finishes, so the flyer is also pressed down
// during the landing delay.
void FlyingEnemyC::Drop() {
  if (useMecanim)
    clips::SetBool(animator, "flyDown", true);
  else
    clips::CrossFade(mainModel, flyDownAnimation);
  if (auto* controller = GetComponent<st::CharacterController>())
    controller->Move(-transform().up() * (flyingSpeed * engine().deltaTime()));
}

void FlyingEnemyC::FlyDown() {
  ai->freeze = true;
  flying = 1;
}

void FlyingEnemyC::FlyUp() {
  onGround = false;
  SetMotor(false);
  currentHeight = transform().position().y;
  ai->freeze = true;
  flying = 2;
}

void FlyingEnemyC::OnControllerColliderHit(const st::ControllerHit&) {
  // Contacts can repeat while the drop goes on; landing_ lets just the first start the routine,
  // and contacts while hovering or climbing are ignored.
  if (flying == 1 && !landing_) StartRoutine(Landing());
}

st::Routine FlyingEnemyC::Landing() {
  landing_ = true;
  SetMotor(true);
  if (landingAnimation) {
    if (useMecanim)
      clips::PlayState(animator, landingAnimation->name);
    else
      clips::Play(mainModel, landingAnimation->name);
  }
  co_await st::Seconds{landingDelay};
  ai->freeze = false;
  // flying and onGround change together after the wait, so Update never finds a landed flyer that
  // is ready to decide but still counted as airborne.
  flying = 0;
  onGround = true;
  landing_ = false;
  if (useMecanim) clips::SetBool(animator, "flyDown", false);
}

void FlyingEnemyC::SetMotor(bool enabled) {
  if (auto* motor = GetComponent<CharacterMotorC>()) motor->SetEnabled(enabled);
}
