/*
 * Runs a creature's cycle of search, chase, strike and recovery. Each frame Update refreshes the
 * target, lets a knock-back, a freeze or a missing target end the frame early, and only then acts
 * on followState. Strikes live in routines that outlast the frame: Attack and UseSkill raise
 * freeze so that Update stands aside, wait out the wind-up, clone the carrier and lower freeze
 * after the recovery. Flinch breaks in through cancelAttack, which they read once, after the
 * wind-up. Start must have found the StatusC, because later code uses it unchecked.
 */
#include "game/ai/AIsetC.h"

#include <limits>

#include "game/ai/CreatureBody.h"
#include "game/ai/CreatureClips.h"
#include "game/ai/PatrollingAiC.h"
#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/physics/PhysicsWorld.h"

namespace clips = creature_clips;

void AIsetC::Describe(st::Fields<AIsetC>& f) {
  f.Field("Agressive", &AIsetC::Agressive)
      .Field("mainModel", &AIsetC::mainModel)
      .Field("followTarget", &AIsetC::followTarget)
      .Field("approachDistance", &AIsetC::approachDistance)
      .Field("detectRange", &AIsetC::detectRange)
      .Field("lostSight", &AIsetC::lostSight)
      .Field("speed", &AIsetC::speed)
      .Field("useMecanim", &AIsetC::useMecanim)
      .Field("animator", &AIsetC::animator)
      .Field("movingAnimation", &AIsetC::movingAnimation)
      .Field("walkAnimation", &AIsetC::walkAnimation)
      .Field("idleAnimation", &AIsetC::idleAnimation)
      .Field("attackAnimation", &AIsetC::attackAnimation)
      .Field("hurtAnimation", &AIsetC::hurtAnimation)
      .Field("flinch", &AIsetC::flinch)
      .Field("stability", &AIsetC::stability)
      .Field("freeze", &AIsetC::freeze)
      .Field("bulletPrefab", &AIsetC::bulletPrefab)
      .Field("attackPoint", &AIsetC::attackPoint)
      .Field("attackCast", &AIsetC::attackCast)
      .Field("attackDelay", &AIsetC::attackDelay)
      .Field("followState", &AIsetC::followState)
      .Field("distance", &AIsetC::distance)
      .Field("atk", &AIsetC::atk)
      .Field("matk", &AIsetC::matk)
      .Field("knock", &AIsetC::knock)
      .Field("cancelAttack", &AIsetC::cancelAttack)
      .Field("attacking", &AIsetC::attacking)
      .Field("castSkill", &AIsetC::castSkill)
      .Field("gos", &AIsetC::gos)
      .Field("attackVoice", &AIsetC::attackVoice)
      .Field("hurtVoice", &AIsetC::hurtVoice)
      .Field("distance1", &AIsetC::distance1)
      .Operation("Flinch", &AIsetC::Flinch);
}

// The model's default is set before RequireBody because it is then handed on to StatusC. Attack
// values are copied once, so carriers are armed from these fields and not from the live
// statistics.
void AIsetC::Start() {
  object().SetTag("Enemy");
  if (!attackPoint) attackPoint = &transform();
  if (!mainModel) mainModel = &object();
  StatusC* found = creature_body::RequireBody(*this);
  if (!found) return;
  StatusC& status = *found;
  status.useMecanim = useMecanim;
  status.mainModel = mainModel;
  atk = status.atk;
  matk = status.matk;
  followState = AIState::Idle;
  if (!useMecanim)
    clips::Play(mainModel, clips::NameOf(idleAnimation));
  else if (!animator && mainModel)
    animator = mainModel->GetComponent<st::Animator>();
}

// ---- the frame ----

void AIsetC::Update() {
  // Distances are never negative, so a zero range makes the sight test in Idle fail every time;
  // such a creature leaves Idle only when hurt or through Flinch.
  if (!Agressive) detectRange = 0;
  FindClosestEnemy();
  if (!Agressive) FindClosest();
  if (useMecanim) clips::SetBool(animator, "hurt", flinch);
  // Knock-back comes before the freeze test, so a frozen creature is still pushed: 6 units per
  // second for 0.2 seconds is about 1.2 units.
  if (flinch) {
    creature_body::Move(*this, knock * kKnockSpeed * engine().deltaTime());
    return;
  }
  StatusC& status = *GetComponent<StatusC>();
  if (freeze || status.freeze) return;
  if (!followTarget) return;

  switch (followState) {
    case AIState::Moving:
      if (StraightDistance() <= approachDistance) {
        followState = AIState::Pausing;
        StopRunning();
        StartRoutine(Attack());
      } else if (StraightDistance() >= lostSight) {
        // Healing also keeps it at rest: Idle starts a chase whenever health is below the maximum,
        // so a wounded creature would set off again at once.
        status.health = status.maxHealth;
        followState = AIState::Idle;
        StopRunning();
      } else {
        // A non-aggressive creature walks straight on without turning.
        creature_body::Move(*this, transform().forward() * speed * engine().deltaTime());
        if (Agressive) transform().LookAt(GetDestination());
      }
      break;
    case AIState::Pausing:
      transform().LookAt(GetDestination());
      distance = HorizontalDistance();
      if (distance > approachDistance) StartMoving();
      break;
    case AIState::Idle: {
      distance = HorizontalDistance();
      const float height = std::abs(transform().position().y - followTarget->position().y);
      // A wound overrides both range and height; without one, a target 10 units off but 5 higher
      // stays unseen with the default range of 15.
      if ((distance < detectRange && height <= kSightHeight) || status.health < status.maxHealth)
        StartMoving();
      break;
    }
    case AIState::Patrol:
      break;
  }
}

// ---- target search ----

void AIsetC::FindClosestEnemy() {
  // Only an aggressive creature ever takes what the query finds, so the others skip it.
  if (!Agressive) return;
  const StatusC& status = *GetComponent<StatusC>();
  // An empty search leaves followTarget as it was, so a chase can outlast the sight radius. With
  // the defaults a hurt creature searches 15 + 100 + 3 = 118 units.
  float radius = detectRange;
  // A hurt creature looks far: it finds whoever sniped it.
  if (status.health < status.maxHealth) radius = detectRange + lostSight + 3;
  const st::Vec3 here = transform().position();
  engine().physics().OverlapSphere(here, radius, nearby_);
  float best = std::numeric_limits<float>::infinity();
  for (st::Collider* collider : nearby_) {
    st::SceneObject& other = collider->object();
    if (!other.CompareTag("Player") && !other.CompareTag("Ally")) continue;
    const float squared = SqrLength(other.transform().position() - here);
    if (squared < best) {
      best = squared;
      followTarget = &other.transform();
    }
  }
}

void AIsetC::FindClosest() {
  gos = engine().FindWithTag("Player");
  // With no player in the scene there is nobody to flee from (the distance would be stale).
  if (!gos) return;
  distance1 = Distance(gos->transform().position(), transform().position());
  PatrollingAiC* patrol = GetComponent<PatrollingAiC>();
  if (!patrol) return;
  // The gap between the two limits stops flicker: at 16 units Run keeps its value, so a creature
  // that fled from 14 runs on until it is past 17.
  if (distance1 < kFleeBelow) patrol->Run = true;
  if (distance1 > kCalmAbove) patrol->Run = false;
}

// ---- attacks ----

st::Routine AIsetC::Attack() {
  // Clears a cancel left by an earlier hit, which would abort this strike after its wind-up.
  // freeze goes up before the first wait, so Update cannot start a second Attack meanwhile.
  cancelAttack = false;
  freeze = true;
  attacking = true;
  if (useMecanim)
    clips::PlayState(animator, clips::NameOf(attackAnimation));
  else
    clips::Play(mainModel, clips::IsCrocodile(object()) ? clips::kSwimmingAttack
                                                        : clips::NameOf(attackAnimation));
  co_await st::Seconds{attackCast};
  // A hit during the wind-up drops the strike. Both flags must come down here too, or the creature
  // would stay frozen; Flinch has already set Moving, so Update closes in again.
  if (cancelAttack) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (attackVoice && !flinch) creature_body::Voice(*this, attackVoice);
  Arm(bulletPrefab);
  co_await st::Seconds{attackDelay};
  freeze = false;
  attacking = false;
  RunAgain();
  CheckDistance();
}

// Closes the strike loop: a target still within reach gets another Attack with followState left as
// it is, and one beyond it is chased.
void AIsetC::CheckDistance() {
  if (!followTarget) {
    StopRunning();
    followState = AIState::Idle;
  } else if (StraightDistance() <= approachDistance) {
    transform().LookAt(GetDestination());
    StartRoutine(Attack());
  } else {
    followState = AIState::Moving;
    RunAgain();
  }
}

void AIsetC::ActivateSkill(const st::Template& skill, float /*castTime*/, float /*delay*/,
                           std::string anim, float dist) {
  StartRoutine(UseSkill(skill, attackCast, attackDelay, std::move(anim), dist));
}

// The template and the name are taken by value because the routine outlives the call, and
// references could dangle after the first wait.
st::Routine AIsetC::UseSkill(st::Template skill, float castTime, float delay, std::string anim,
                             float dist) {
  cancelAttack = false;
  const StatusC& status = *GetComponent<StatusC>();
  // followTarget is tested before StraightDistance, which dereferences it. Range counts only here:
  // a target that steps beyond dist during the wind-up does not stop the cast.
  if (flinch || !followTarget || StraightDistance() >= dist || status.silence || status.freeze ||
      castSkill)
    co_return;
  freeze = true;
  castSkill = true;
  if (useMecanim)
    clips::PlayState(animator, anim);
  else
    clips::Play(mainModel, anim);
  co_await st::Seconds{castTime};
  if (cancelAttack) {
    freeze = false;
    castSkill = false;
    co_return;
  }
  Arm(skill);
  co_await st::Seconds{delay};
  freeze = false;
  castSkill = false;
  RunAgain();
}

void AIsetC::Arm(const st::Template& carrier) {
  if (!carrier) return;
  st::SceneObject& clone =
      engine().Clone(carrier, attackPoint->position(), attackPoint->rotation());
  if (auto* bullet = clone.GetComponent<BulletStatusC>())
    bullet->Setting(atk, matk, "Enemy", &object());
}

// ---- hits ----

void AIsetC::Flinch(st::Vec3 dir) {
  if (stability) return;
  knock = dir;
  if (hurtVoice && GetComponent<StatusC>()->health >= 1) creature_body::Voice(*this, hurtVoice);
  cancelAttack = true;
  if (followTarget) transform().LookAt(GetDestination());
  StartRoutine(KnockBack());
  if (!useMecanim) {
    clips::PlayNow(mainModel, clips::NameOf(hurtAnimation));
    clips::CrossFadeMoving(object(), mainModel, movingAnimation);
  }
  // Sends even an idle creature into the chase; with no target, Update returns before it reads the
  // state.
  followState = AIState::Moving;
}

st::Routine AIsetC::KnockBack() { return creature_body::RaiseFor(flinch, kKnockSeconds); }

// ---- small steps ----

st::Vec3 AIsetC::GetDestination() const {
  return creature_body::AtOwnHeight(transform(), followTarget->position());
}

// Counts height, unlike HorizontalDistance: a target 3 across and 4 up is 5 away here and 3 there.
// Both need followTarget set.
float AIsetC::StraightDistance() const {
  return Distance(transform().position(), followTarget->position());
}

float AIsetC::HorizontalDistance() const {
  return Distance(transform().position(), GetDestination());
}

void AIsetC::StartMoving() {
  followState = AIState::Moving;
  RunAgain();
}

// Uses CrossFadeMoving and not clips::Run, which knows nothing of the crocodile's swimming clip.
void AIsetC::RunAgain() {
  if (useMecanim)
    clips::SetBool(animator, "run", true);
  else
    clips::CrossFadeMoving(object(), mainModel, movingAnimation);
}

void AIsetC::StopRunning() { clips::Stand(useMecanim, animator, mainModel, idleAnimation); }
