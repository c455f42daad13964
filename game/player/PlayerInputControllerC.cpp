#include "game/player/PlayerInputControllerC.h"

#include <algorithm>

#include "game/combat/AttackTriggerC.h"
#include "game/player/CharacterMotorC.h"
#include "game/player/PlayerMecanimAnimationC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/input/KeyCode.h"
#include "host/physics/CharacterController.h"

namespace {
constexpr float kRollSpeed = 8.0f;     // units per second along dir
constexpr float kRollDuration = 0.5f;  // seconds
constexpr int kDodgeClipLayer = 18;    // above every movement and attack layer
// Seconds before the start at which the creature counts as having last tapped: longer than every
// double-tap window, so the first press after a level starts walks instead of rolling.
constexpr float kNoTapYet = 1.0f;
}  // namespace

void PlayerInputControllerC::DodgeSetting::Describe(st::Fields<DodgeSetting>& f) {
  f.Field("canDodgeRoll", &DodgeSetting::canDodgeRoll)
      .Field("staminaUse", &DodgeSetting::staminaUse)
      .Field("dodgeForward", &DodgeSetting::dodgeForward)
      .Field("dodgeLeft", &DodgeSetting::dodgeLeft)
      .Field("dodgeRight", &DodgeSetting::dodgeRight)
      .Field("dodgeBack", &DodgeSetting::dodgeBack);
}

void PlayerInputControllerC::Describe(st::Fields<PlayerInputControllerC>& f) {
  f.Field("mainModel", &PlayerInputControllerC::mainModel)
      .Field("walkSpeed", &PlayerInputControllerC::walkSpeed)
      .Field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
      .Field("canSprint", &PlayerInputControllerC::canSprint)
      .Field("sprint", &PlayerInputControllerC::sprint)
      .Field("recover", &PlayerInputControllerC::recover)
      .Field("staminaRecover", &PlayerInputControllerC::staminaRecover)
      .Field("useStamina", &PlayerInputControllerC::useStamina)
      .Field("dodging", &PlayerInputControllerC::dodging)
      .Field("staminaGauge", &PlayerInputControllerC::staminaGauge)
      .Field("staminaBorder", &PlayerInputControllerC::staminaBorder)
      .Field("maxStamina", &PlayerInputControllerC::maxStamina)
      .Field("stamina", &PlayerInputControllerC::stamina)
      .Field("lastTime", &PlayerInputControllerC::lastTime)
      .Field("recoverStamina", &PlayerInputControllerC::recoverStamina)
      .Field("dir", &PlayerInputControllerC::dir)
      .Field("useMecanim", &PlayerInputControllerC::useMecanim)
      .Field("dodgeRollSetting", &PlayerInputControllerC::dodgeRollSetting)
      .Field("motor", &PlayerInputControllerC::motor)
      .Field("controller", &PlayerInputControllerC::controller)
      .Operation("StaminaRecovery", &PlayerInputControllerC::StaminaRecovery)
      .Operation("Dasher", &PlayerInputControllerC::Dasher)
      .Operation("DodgeRoll", &PlayerInputControllerC::DodgeRoll);
}

void PlayerInputControllerC::Start() {
  motor = GetComponent<CharacterMotorC>();
  controller = GetComponent<st::CharacterController>();
  status_ = GetComponent<StatusC>();
  stamina = maxStamina;
  lastTime = static_cast<float>(engine().time().time) - kNoTapYet;
  if (!mainModel && status_) mainModel = status_->mainModel;
  // Before an attack controller has named the model, the creature carries its own clips.
  if (!mainModel) mainModel = &object();
  // The attack controller knows which animation component the creature uses; a creature
  // without one keeps the designer's flag.
  if (auto* trigger = GetComponent<AttackTriggerC>()) useMecanim = trigger->useMecanim;
}

bool PlayerInputControllerC::OnGround() const {
  return (controller->collisionFlags & st::kCollidedBelow) != 0;
}

void PlayerInputControllerC::Update() {
  // Without its motor, controller and status there is nothing to steer.
  if (!motor || !controller || !status_) return;
  if (status_->freeze) {
    // Stunned or webbed: no steering, but the jump input stays as it was.
    motor->inputMoveDirection = st::Vec3{};
    return;
  }
  if (engine().timeScale() == 0) return;
  const float dt = engine().deltaTime();
  if (dodging) {
    controller->Move(transform().TransformDirection(dir) * (kRollSpeed * dt));
    return;
  }

  if (recover && !sprint) {
    if (recoverStamina >= staminaRecover)
      StaminaRecovery();
    else
      recoverStamina += dt;
  }

  const st::Input& input = engine().input();
  const float h = input.GetAxis("Horizontal");
  const float v = input.GetAxis("Vertical");

  if (dodgeRollSetting.canDodgeRoll) {
    const bool ground = OnGround();
    if (input.GetButtonDown("Vertical") && v > 0 && ground && h == 0)
      DodgeTap(0.1f, 0.4f, v > 0.03f, {0, 0, 1}, dodgeRollSetting.dodgeForward);
    if (input.GetButtonDown("Vertical") && v < 0 && ground && h == 0)
      DodgeTap(0.1f, 0.4f, v < -0.03f, {0, 0, -1}, dodgeRollSetting.dodgeBack);
    if (input.GetButtonDown("Horizontal") && h < 0 && ground && !input.GetButton("Vertical"))
      DodgeTap(0.15f, 0.3f, h < -0.03f, {-1, 0, 0}, dodgeRollSetting.dodgeLeft);
    if (input.GetButtonDown("Horizontal") && h > 0 && ground && !input.GetButton("Vertical"))
      DodgeTap(0.15f, 0.3f, h > 0.03f, {1, 0, 0}, dodgeRollSetting.dodgeRight);
  }

  if (sprint && (v < 0.02f || stamina <= 0 || input.GetButtonDown("Fire1") ||
                 input.GetKeyUp(st::key::LeftShift))) {
    sprint = false;
    recover = true;
    motor->movement.maxForwardSpeed = walkSpeed;
    motor->movement.maxSidewaysSpeed = walkSpeed;
    recoverStamina = 0;
  }

  // Keep the stick's direction but square its deflection, for finer control near the centre.
  st::Vec3 move{h, 0, v};
  const float deflection = st::Length(move);
  if (deflection > 0) {
    const float scaled = std::min(1.0f, deflection);
    move = move / deflection * (scaled * scaled);
  }
  motor->inputMoveDirection = transform().rotation() * move;
  motor->inputJump = input.GetButton("Jump");

  if (sprint) {
    motor->movement.maxForwardSpeed = sprintSpeed;
    motor->movement.maxSidewaysSpeed = sprintSpeed;
  } else if (input.GetKey(st::key::LeftShift) && v > 0 && OnGround() && canSprint && stamina > 0) {
    sprint = true;
    // A sprint that restarts before the last drain's wait is over would otherwise drain twice.
    if (dasher_) StopRoutine(dasher_);
    dasher_ = StartRoutine(Dasher());
  }
}

void PlayerInputControllerC::DodgeTap(float earliest, float latest, bool axisTest,
                                      st::Vec3 rollDir,
                                      const st::Asset<st::AnimationClip>& clip) {
  const float now = static_cast<float>(engine().time().time);
  const float since = now - lastTime;
  if (since > earliest && since < latest && axisTest) {
    dir = rollDir;
    StartRoutine(DodgeRoll(clip));
  }
  lastTime = now;
}

void PlayerInputControllerC::StaminaRecovery() {
  stamina += 1;
  if (stamina >= maxStamina) {
    stamina = maxStamina;
    recover = false;
    recoverStamina = 0;
  } else {
    // The next point comes after another 0.02 s.
    recoverStamina = staminaRecover - 0.02f;
  }
}

st::Routine PlayerInputControllerC::Dasher() {
  while (sprint) {
    co_await st::Seconds{useStamina};
    if (stamina > 0)
      stamina -= 1;
    else
      stamina = 0;
  }
}

st::Routine PlayerInputControllerC::DodgeRoll(st::Asset<st::AnimationClip> anim) {
  // A roll needs what it costs, so stamina never goes below 0.
  if (stamina < static_cast<float>(dodgeRollSetting.staminaUse) || dodging) co_return;
  if (!motor || !status_) co_return;
  PlayDodgeClip(anim);
  dodging = true;
  stamina -= static_cast<float>(dodgeRollSetting.staminaUse);
  status_->dodge = true;
  motor->canControl = false;

  co_await st::Seconds{kRollDuration};

  // Either may have been removed from the creature during the roll.
  if (status_) status_->dodge = false;
  recover = true;
  if (motor) motor->canControl = true;
  dodging = false;
  recoverStamina = 0;
}

void PlayerInputControllerC::PlayDodgeClip(const st::Asset<st::AnimationClip>& clip) {
  if (!clip) return;
  if (useMecanim) {
    // Without the animator component the roll goes on without a clip.
    if (auto* mecanim = GetComponent<PlayerMecanimAnimationC>()) mecanim->AttackAnimation(clip->name);
    return;
  }
  if (!mainModel) return;
  if (auto* animation = mainModel->GetComponent<st::Animation>()) {
    if (st::AnimationState* state = animation->State(clip->name)) state->layer = kDodgeClipLayer;
    animation->PlayQueued(clip->name, st::QueueMode::PlayNow);
  }
}

void PlayerInputControllerC::OnGUI() {
  if (!sprint && !recover && !dodging) return;
  st::Gui& gui = engine().gui();
  const int halfWidth = gui.screenWidth() / 2;
  const int height = gui.screenHeight();
  // Says what the bar is, just above its frame.
  static const st::GuiStyle kLabel{.fontSize = 14, .alignment = st::TextAnchor::LowerCenter};
  gui.Label({static_cast<float>(halfWidth - 153), static_cast<float>(height - 143), 306, 18},
            "STAMINA", kLabel);
  gui.DrawTexture({static_cast<float>(halfWidth - 150), static_cast<float>(height - 120),
                   stamina * 100 / maxStamina * 3, 10},
                  staminaGauge.get());
  gui.DrawTexture({static_cast<float>(halfWidth - 153), static_cast<float>(height - 123), 306, 16},
                  staminaBorder.get());
}
