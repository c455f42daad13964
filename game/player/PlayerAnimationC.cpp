/*
 * Chooses a clip from the movement axes on each grounded frame and cross-fades the main model to
 * it. Start settles the model and the clip speeds that the later cross-fades rely on, and
 * AnimationSpeedSet does so again for replaced clips. Update also writes into two neighbours, the
 * motor's forward speed and the status's mana. The flag changeAnim ties Update to the idleAnim
 * routine: airborne frames clear it, and the routine sets it again after its wait.
 */
#include "game/player/PlayerAnimationC.h"

#include <algorithm>

#include "game/combat/AttackTriggerC.h"
#include "game/player/CharacterMotorC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

void PlayerAnimationC::Describe(st::Fields<PlayerAnimationC>& f) {
  f.Field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
      .Field("walkMaxAnimationSpeed", &PlayerAnimationC::walkMaxAnimationSpeed)
      .Field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed)
      .Field("sprintAnimationSpeed", &PlayerAnimationC::sprintAnimationSpeed)
      .Field("changeAnim", &PlayerAnimationC::changeAnim)
      .Field("player", &PlayerAnimationC::player)
      .Field("mainModel", &PlayerAnimationC::mainModel)
      .Field("idle", &PlayerAnimationC::idle)
      .Field("run", &PlayerAnimationC::run)
      .Field("walk", &PlayerAnimationC::walk)
      .Field("right", &PlayerAnimationC::right)
      .Field("left", &PlayerAnimationC::left)
      .Field("back", &PlayerAnimationC::back)
      .Field("hurt", &PlayerAnimationC::hurt)
      .Field("change", &PlayerAnimationC::change)
      .Operation("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet)
      .Operation("idleAnim", &PlayerAnimationC::idleAnim);
}

void PlayerAnimationC::Start() {
  if (!player) player = &object();
  auto* trigger = GetComponent<AttackTriggerC>();
  // A model already set wins, then the attack controller's, then the creature's own object.
  if (!mainModel) mainModel = trigger && trigger->mainModel ? trigger->mainModel.get() : &object();
  // Marks the creature as using named clips; PlayerInputControllerC copies this flag in its own
  // Start to choose how a dodge clip is played.
  if (trigger) trigger->useMecanim = false;

  st::Animation* animation = ModelAnimation();
  if (!animation) return;
  SetSpeed(*animation, run, runMaxAnimationSpeed);
  SetSpeed(*animation, right, walkMaxAnimationSpeed);
  SetSpeed(*animation, left, walkMaxAnimationSpeed);
  SetSpeed(*animation, walk, walkMaxAnimationSpeed);
  SetSpeed(*animation, back, backMaxAnimationSpeed);
  if (hurt)
    if (st::AnimationState* state = animation->State(hurt->name)) state->layer = kHurtLayer;
}

// Unlike Start, this replaces mainModel even when one is set, so a model chosen by hand gives way
// to the attack controller's or the own object. The walk speed and the hurt layer are not touched.
void PlayerAnimationC::AnimationSpeedSet() {
  auto* trigger = GetComponent<AttackTriggerC>();
  mainModel = trigger && trigger->mainModel ? trigger->mainModel.get() : &object();
  st::Animation* animation = ModelAnimation();
  if (!animation) return;
  SetSpeed(*animation, run, runMaxAnimationSpeed);
  SetSpeed(*animation, right, runMaxAnimationSpeed);
  SetSpeed(*animation, left, runMaxAnimationSpeed);
  SetSpeed(*animation, back, backMaxAnimationSpeed);
}

st::Routine PlayerAnimationC::idleAnim() {
  co_await st::Seconds{1.0f};
  changeAnim = true;
}

void PlayerAnimationC::Update() {
  auto* motor = GetComponent<CharacterMotorC>();
  auto* status = GetComponent<StatusC>();
  auto* controller = player ? player->GetComponent<st::CharacterController>() : nullptr;
  // Looked up anew each frame, so a component added later is picked up. The log flag is never
  // reset, which limits the message to one per component.
  if (!motor || !status || !controller) {
    // Once, not every frame.
    if (!reported_)
      engine().log().Write("PlayerAnimationC on " + object().path() +
                           " needs a CharacterMotorC, a StatusC and a player controller");
    reported_ = true;
    return;
  }

  // A toggle: one flip per press, however many frames the key stays held. Touch screens have the
  // walk/run pad, a button of its own, as key A also starts the combos.
  const st::Input& input = engine().input();
  if (input.GetKeyDown('a') || input.GetButtonDown("WalkRun")) change = !change;
  // Written on each frame that gets this far, so a forward speed set elsewhere lasts only until
  // then.
  motor->movement.maxForwardSpeed = change ? kRunTopSpeed : kWalkTopSpeed;

  if (!controller->isGrounded()) {
    // One pending routine, restarted each airborne frame, so ground clips come back a full
    // second after landing however long the creature was in the air.
    changeAnim = false;
    // Without the stop, a wait begun in an earlier airborne frame could end first and set
    // changeAnim while the creature is still in the air.
    if (idleRoutine_) StopRoutine(idleRoutine_);
    idleRoutine_ = StartRoutine(idleAnim());
    return;
  }

  float h = input.GetAxis("Horizontal");
  float v = input.GetAxis("Vertical");
  // Sideways input is tested before forward and back: h = 0.5 with v = 1 gives the right clip, not
  // walk. A slight left lean such as h = -0.05 passes both sideways tests by, so v decides.
  if (h > 0.01f) {
    CrossFadeTo(change ? run : right);
  } else if (h < -0.1f) {
    CrossFadeTo(change ? run : left);
    // The floor keeps mana from going negative: 0.03 less the cost of 0.04 leaves 0.
    if (change) status->mana = std::max(0.0f, status->mana - kRunLeftManaCost);
  } else if (v > 0.01f) {
    CrossFadeTo(change ? run : walk);
  } else if (v < -0.1f) {
    CrossFadeTo(back);
  } else if (changeAnim) {
    // Of these branches, only idle and its mana refill wait for changeAnim; a creature that lands
    // while moving gets its movement clip at once.
    CrossFadeTo(idle);
    if (status->mana <= kManaRefillCeiling) status->mana += kIdleManaRefill;
  }
}

// Logs on every failed call, so it suits the setup methods; CrossFadeTo does its own silent lookup
// because it runs from Update.
st::Animation* PlayerAnimationC::ModelAnimation() const {
  auto* animation = mainModel ? mainModel->GetComponent<st::Animation>() : nullptr;
  if (!animation)
    engine().log().Write("PlayerAnimationC on " + object().path() +
                         " has no Animation on its main model");
  return animation;
}

void PlayerAnimationC::SetSpeed(st::Animation& animation,
                                const st::Asset<st::AnimationClip>& clip, float speed) {
  // An unset clip, or one whose name the model has no state for, is skipped, so a creature need
  // not carry the full set.
  if (!clip) return;
  if (st::AnimationState* state = animation.State(clip->name)) state->speed = speed;
}

void PlayerAnimationC::CrossFadeTo(const st::Asset<st::AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animation = mainModel ? mainModel->GetComponent<st::Animation>() : nullptr)
    animation->CrossFade(clip->name);
}
