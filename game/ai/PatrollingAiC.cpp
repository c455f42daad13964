/*
 * Alternates a creature between standing and walking on random headings, with wait timing
 * whichever state it is in. Start takes the clips, model and animator from the AIsetC, and Update
 * then moves the body and calls RandomTurning or StopWalking when the time is up. Both of these
 * zero wait, so a turn made in one frame is not ended by the stop test right after it while
 * moveDuration is above zero.
 */
#include "game/ai/PatrollingAiC.h"

#include "game/ai/AIsetC.h"
#include "game/ai/CreatureClips.h"
#include "game/ai/PatrolSteps.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"

namespace clips = creature_clips;

void PatrollingAiC::Describe(st::Fields<PatrollingAiC>& f) {
  f.Field("speed", &PatrollingAiC::speed)
      .Field("ai", &PatrollingAiC::ai)
      .Field("state", &PatrollingAiC::state)
      .Field("movingAnimation", &PatrollingAiC::movingAnimation)
      .Field("walkAnimation", &PatrollingAiC::walkAnimation)
      .Field("idleAnimation", &PatrollingAiC::idleAnimation)
      .Field("mainModel", &PatrollingAiC::mainModel)
      .Field("idleDuration", &PatrollingAiC::idleDuration)
      .Field("moveDuration", &PatrollingAiC::moveDuration)
      .Field("Duration", &PatrollingAiC::Duration)
      .Field("useMecanim", &PatrollingAiC::useMecanim)
      .Field("animator", &PatrollingAiC::animator)
      .Field("Run", &PatrollingAiC::Run)
      .Field("wait", &PatrollingAiC::wait)
      .Field("i", &PatrollingAiC::i);
}

void PatrollingAiC::Start() {
  if (!ai) ai = GetComponent<AIsetC>();
  if (!ai) {
    engine().log().Write("PatrollingAiC on " + object().path() + " needs an AIsetC; it stays still");
    SetEnabled(false);
    return;
  }
  // Copied once: a later change of these on the AI does not reach the patrol.
  movingAnimation = ai->movingAnimation;
  walkAnimation = ai->walkAnimation;
  idleAnimation = ai->idleAnimation;
  mainModel = ai->mainModel ? ai->mainModel : st::Ref<st::SceneObject>(&object());
  useMecanim = ai->useMecanim;
  animator = ai->animator;
  if (useMecanim && !animator && mainModel) animator = mainModel->GetComponent<st::Animator>();
}

void PatrollingAiC::Update() {
  if (!ai) return;
  // A run starts at once when the player comes near.
  if (Run && i == 0) {
    RandomTurning();
    i = 1;
  }
  // In other AI states both the walk and its timer pause, so a leg resumes where it stopped. The
  // turn that starts a run comes before this test.
  if (ai->followState != AIsetC::AIState::Idle && ai->followState != AIsetC::AIState::Moving)
    return;
  const float dt = engine().deltaTime();
  if (state == 1) patrol_steps::WalkForward(*this, speed * dt);
  if (wait >= idleDuration && state == 0) RandomTurning();
  if (wait >= moveDuration && state == 1) StopWalking();
  wait += dt;
}

void PatrollingAiC::RandomTurning() {
  patrol_steps::TurnToRandomHeading(*this);
  if (useMecanim) {
    clips::SetBool(animator, "run", true);
  } else if (movingAnimation) {
    // A run cuts the stand to 0.1 s. The next ordinary walk puts Duration back and clears i, so
    // that a later run again gets its immediate turn.
    if (Run) {
      idleDuration = kRunPause;
      clips::CrossFadeMoving(object(), mainModel, movingAnimation);
    } else {
      i = 0;
      idleDuration = Duration;
      clips::CrossFadeMoving(object(), mainModel, walkAnimation);
    }
  }
  wait = 0;
  state = 1;
}

void PatrollingAiC::StopWalking() {
  creature_clips::Stand(useMecanim, animator, mainModel, idleAnimation);
  wait = 0;
  state = 0;
}
