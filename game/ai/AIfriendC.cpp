/*
 * Drives a companion that follows its master and fights hostiles. Each frame Update chooses a
 * target, deals with lunges, stuns and knockback, then runs one state of the followState machine.
 * Coming within reach starts the Attack routine, which raises freeze to hold Update back during a
 * combo and ends in CheckDistance, where the next combo, a chase or a return to the master is
 * chosen. Flinch breaks into this from outside by setting cancelAttack and starting KnockBack.
 */
#include "game/ai/AIfriendC.h"

#include <limits>

#include "game/ai/CreatureBody.h"
#include "game/ai/CreatureClips.h"
#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/physics/PhysicsWorld.h"

namespace clips = creature_clips;

void AIfriendC::Describe(st::Fields<AIfriendC>& f) {
  f.Field("master", &AIfriendC::master)
      .Field("mainModel", &AIfriendC::mainModel)
      .Field("useMecanim", &AIfriendC::useMecanim)
      .Field("animator", &AIfriendC::animator)
      .Field("followTarget", &AIfriendC::followTarget)
      .Field("approachDistance", &AIfriendC::approachDistance)
      .Field("detectRange", &AIfriendC::detectRange)
      .Field("lostSight", &AIfriendC::lostSight)
      .Field("speed", &AIfriendC::speed)
      .Field("movingAnimation", &AIfriendC::movingAnimation)
      .Field("idleAnimation", &AIfriendC::idleAnimation)
      .Field("attackAnimation", &AIfriendC::attackAnimation)
      .Field("hurtAnimation", &AIfriendC::hurtAnimation)
      .Field("flinch", &AIfriendC::flinch)
      .Field("stability", &AIfriendC::stability)
      .Field("freeze", &AIfriendC::freeze)
      .Field("attackPrefab", &AIfriendC::attackPrefab)
      .Field("attackPoint", &AIfriendC::attackPoint)
      .Field("enemy", &AIfriendC::enemy)
      .Field("enemy1", &AIfriendC::enemy1)
      .Field("dummyTarget", &AIfriendC::dummyTarget)
      .Field("attackCast", &AIfriendC::attackCast)
      .Field("attackDelay", &AIfriendC::attackDelay)
      .Field("continueAttack", &AIfriendC::continueAttack)
      .Field("continueAttackDelay", &AIfriendC::continueAttackDelay)
      .Field("followState", &AIfriendC::followState)
      .Field("distance", &AIfriendC::distance)
      .Field("masterDistance", &AIfriendC::masterDistance)
      .Field("atk", &AIfriendC::atk)
      .Field("mag", &AIfriendC::mag)
      .Field("cancelAttack", &AIfriendC::cancelAttack)
      .Field("meleefwd", &AIfriendC::meleefwd)
      .Field("dist", &AIfriendC::dist)
      .Field("dist1", &AIfriendC::dist1)
      .Field("attackType", &AIfriendC::attackType)
      .Field("attackVoice", &AIfriendC::attackVoice)
      .Field("hurtVoice", &AIfriendC::hurtVoice)
      .Operation("Flinch", &AIfriendC::Flinch);
}

void AIfriendC::Start() {
  object().SetTag("Ally");
  // Filled in before the status component copies it and before the animation calls below use it.
  if (!mainModel) mainModel = &object();
  StatusC* status = creature_body::RequireBody(*this);
  if (!status) return;
  status->mainModel = mainModel;
  if (!master) engine().log().Write("Please Assign It's Master first");
  if (!attackPoint) attackPoint = &transform();
  status->useMecanim = useMecanim;
  // The number of clips sets the combo length, replacing any value set earlier: three clips give
  // three blows, and an empty list gives none.
  continueAttack = static_cast<int32_t>(attackAnimation.size());
  atk = status->atk;
  mag = status->matk;
  followState = AIStatef::FollowMaster;
  if (!useMecanim) {
    clips::Play(mainModel, clips::NameOf(movingAnimation));
    if (st::Animation* animation = clips::AnimationOf(mainModel); animation && hurtAnimation)
      if (st::AnimationState* hurt = animation->State(hurtAnimation->name)) hurt->layer = kHurtLayer;
  } else {
    if (!animator && mainModel) animator = mainModel->GetComponent<st::Animator>();
    clips::SetBool(animator, "run", true);
  }
  if (master) {
    // The companion walks through its master rather than shoving it.
    for (st::Collider* own : object().GetComponents<st::Collider>())
      for (st::Collider* theirs : master->object().GetComponents<st::Collider>())
        engine().physics().IgnoreCollision(*own, *theirs);
  }
}

// ---- the frame ----

void AIfriendC::Update() {
  // Quick scan: the last hostile the query returns wins.
  engine().physics().OverlapSphere(transform().position(), detectRange, nearby_);
  // This choice lasts only when FindClosest finds no object tagged "Enemy", so an "innocent"
  // target matters only then.
  for (st::Collider* collider : nearby_) {
    st::SceneObject& other = collider->object();
    if (other.CompareTag("innocent") || other.CompareTag("Enemy"))
      followTarget = &other.transform();
  }
  // The nearest monster anywhere overrides the scan in every frame, busy or not: otherwise a
  // companion in a combo would turn to whichever hostile the scan listed last.
  FindClosest();
  StatusC& status = *GetComponent<StatusC>();
  // Checked ahead of the freeze and flinch tests, so losing the master takes effect even in the
  // middle of a combo.
  if (!master) {
    status.Death();
    return;
  }
  const float dt = engine().deltaTime();
  // Must come before the freeze test. Attack raises freeze before it starts MeleeDash, so a lunge
  // placed after that return would never move. A stun in the status still stops it.
  if (meleefwd && !status.freeze) {
    creature_body::Move(*this, transform().forward() * kLungeSpeed * dt);
    return;
  }
  if (freeze || status.freeze) return;
  if (useMecanim) clips::SetBool(animator, "hurt", flinch);
  // Flinch has already turned the companion towards its target, if it has one, so moving against
  // its own forward direction backs it away.
  if (flinch) {
    cancelAttack = true;
    if (auto* controller = GetComponent<st::CharacterController>())
      controller->SimpleMove(-transform().forward() * kBackOffSpeed);
    return;
  }
  // Runs before the state is handled, so a companion left far behind catches up whatever it was
  // doing.
  if (Distance(transform().position(), master->position()) > kTeleportBeyond)
    transform().SetPosition(master->position());

  // The states that chase read the target; without one the companion stands by its master.
  const bool needsTarget = followState == AIStatef::Moving || followState == AIStatef::Pausing;
  // StraightDistance and GetDestination read followTarget unchecked, so a target lost since the
  // last frame has to be caught here.
  if (needsTarget && !followTarget) {
    followState = AIStatef::Idle;
    IdleAnimation();
    return;
  }
  switch (followState) {
    case AIStatef::Moving:
      masterDistance = Distance(transform().position(), GetMasterPosition());
      // The leash is tested first, so a companion too far from its master turns back even with a
      // target within reach.
      if (masterDistance > detectRange + kChaseLeash) {
        followState = AIStatef::FollowMaster;
        RunAnimation();
      } else if (StraightDistance() <= approachDistance) {
        followState = AIStatef::Pausing;
        IdleAnimation();
        StartRoutine(Attack());
      } else if (StraightDistance() >= lostSight) {
        // Giving up the chase also restores full health.
        status.health = status.maxHealth;
        followState = AIStatef::Idle;
        IdleAnimation();
      } else {
        // The step uses the facing from the previous frame, and the turn that follows steers the
        // next one.
        creature_body::Move(*this, transform().forward() * speed * dt);
        transform().LookAt(GetDestination());
      }
      break;
    case AIStatef::Pausing:
      transform().LookAt(GetDestination());
      // Reach is measured without height here. That is never longer than the straight distance
      // that led into this state, so height alone cannot send the companion back to the chase.
      distance = HorizontalDistance();
      masterDistance = Distance(transform().position(), GetMasterPosition());
      if (masterDistance > kPausingLeash) {
        followState = AIStatef::FollowMaster;
        RunAnimation();
      } else if (distance > approachDistance) {
        followState = AIStatef::Moving;
        RunAnimation();
      }
      break;
    case AIStatef::Idle: {
      masterDistance = Distance(transform().position(), GetMasterPosition());
      bool sees = false;
      // FindClosest has no range limit, so a target may be anywhere in the world; only one within
      // detectRange and close enough in height starts a chase.
      if (followTarget) {
        distance = HorizontalDistance();
        const float height = std::abs(transform().position().y - followTarget->position().y);
        sees = distance < detectRange && height <= kSightHeight;
      }
      if (sees) {
        followState = AIStatef::Moving;
        RunAnimation();
      } else if (masterDistance > kNearMaster) {
        followState = AIStatef::FollowMaster;
        RunAnimation();
      }
      break;
    }
    case AIStatef::FollowMaster:
      // No target is considered in this state, so a companion called back reaches its master and
      // turns idle before it looks for a fight, unless Flinch puts it in Moving.
      if (Distance(transform().position(), master->position()) <= kNearMaster) {
        followState = AIStatef::Idle;
        IdleAnimation();
      } else {
        creature_body::Move(*this, transform().forward() * speed * dt);
        transform().LookAt(master->position());
      }
      break;
    case AIStatef::Escape:
      break;
  }
}

// Squared lengths keep the same order as lengths and need no root: hostiles 3 and 5 units away
// compare as 9 and 25. The first of two equal ones is kept, and with none found followTarget stays
// as it was.
void AIfriendC::FindClosest() {
  engine().FindAllWithTag("Enemy", hostiles_);
  float best = std::numeric_limits<float>::infinity();
  const st::Vec3 here = transform().position();
  for (st::SceneObject* hostile : hostiles_) {
    const float squared = SqrLength(hostile->transform().position() - here);
    if (squared < best) {
      best = squared;
      followTarget = &hostile->transform();
    }
  }
}

// ---- combos ----

st::Routine AIfriendC::Attack() {
  const StatusC& status = *GetComponent<StatusC>();
  // Read once per combo, so a change in the status during the combo counts from the next one.
  atk = status.atk;
  mag = status.matk;
  // Clears a cancel left by an earlier hit, which would otherwise end this combo at its first
  // blow.
  cancelAttack = false;
  int32_t c = 0;
  if (flinch) co_await st::NextFrame{};
  // The target is tested again before each blow because it may disappear during the waits.
  while (c < continueAttack && followTarget) {
    // From here Update returns early, so the state machine cannot move the companion or start a
    // second combo.
    freeze = true;
    if (attackType == AIatkType::MeleeDash) StartRoutine(MeleeDash());
    transform().LookAt(GetDestination());
    const std::string_view clip =
        c < static_cast<int32_t>(attackAnimation.size()) ? clips::NameOf(attackAnimation[c]) : "";
    if (useMecanim)
      clips::PlayState(animator, clip);
    else
      clips::PlayNow(mainModel, clip);
    co_await st::Seconds{attackCast};
    if (flinch || status.freeze) {
      freeze = false;
      // Makes this the last pass. With continueAttack at 3, c becomes 3, a stunned companion's
      // blow still goes out below, and the increment to 4 ends the loop.
      c = continueAttack;
      co_await st::NextFrame{};
    }
    // A hit in the wind-up ends the combo without its blow; a stunned companion still deals it.
    if (cancelAttack && !status.freeze) {
      // cancelAttack outlasts the flinch itself, so a hit that came and went during the wind-up,
      // or in the pause before it, is still noticed here.
      freeze = false;
      c = continueAttack;
      break;
    }
    // The voice list may be shorter than the combo or have gaps; those blows are silent.
    if (c < static_cast<int32_t>(attackVoice.size()) && attackVoice[c]) creature_body::Voice(*this, attackVoice[c]);
    if (attackPrefab) {
      st::SceneObject& hit =
          engine().Clone(attackPrefab, attackPoint->position(), attackPoint->rotation());
      // The blow carries this combo's attack values and names the companion as its source. The
      // "Player" text is fixed and differs from the companion's own "Ally" tag.
      if (auto* bullet = hit.GetComponent<BulletStatusC>())
        bullet->Setting(atk, mag, "Player", &object());
    }
    ++c;
    co_await st::Seconds{continueAttackDelay};
  }
  // After a full combo freeze is still up, so the companion stands still for this delay.
  co_await st::Seconds{attackDelay};
  // Lowered before CheckDistance, because that call may start another combo, which raises it
  // again.
  freeze = false;
  CheckDistance();
}

st::Routine AIfriendC::MeleeDash() { return creature_body::RaiseFor(meleefwd, kLungeSeconds); }

// Chooses what follows a combo, with the leash to the master first. While the target stays in
// reach, this and Attack start each other in turn, so combos repeat without passing through
// Moving.
void AIfriendC::CheckDistance() {
  masterDistance = Distance(transform().position(), GetMasterPosition());
  if (masterDistance > detectRange + kComboLeash) {
    followState = AIStatef::FollowMaster;
    RunAnimation();
  } else if (!followTarget) {
    IdleAnimation();
    followState = AIStatef::Idle;
  } else if (StraightDistance() <= approachDistance) {
    transform().LookAt(GetDestination());
    StartRoutine(Attack());
  } else {
    followState = AIStatef::Moving;
    RunAnimation();
  }
}

// ---- hits ----

void AIfriendC::Flinch(st::Vec3 /*dir*/) {
  // A stable companion ignores the hit entirely: no voice, no cancelled attack and no knockback.
  if (stability) return;
  // The health test keeps the hurt voice from playing on a hit that leaves less than 1 health.
  if (hurtVoice && GetComponent<StatusC>()->health >= 1) creature_body::Voice(*this, hurtVoice);
  cancelAttack = true;
  if (followTarget) transform().LookAt(GetDestination());
  StartRoutine(KnockBack());
  if (!useMecanim) {
    clips::PlayNow(mainModel, clips::NameOf(hurtAnimation));
    clips::CrossFade(mainModel, movingAnimation);
  }
  // A hit also draws an idle or following companion into the chase. If there is no target, the
  // check in Update returns it to Idle.
  followState = AIStatef::Moving;
}

st::Routine AIfriendC::KnockBack() { return creature_body::RaiseFor(flinch, kKnockSeconds); }

// ---- small steps ----

st::Vec3 AIfriendC::GetDestination() const {
  // Needs a live followTarget; callers test it first.
  return creature_body::AtOwnHeight(transform(), followTarget->position());
}

st::Vec3 AIfriendC::GetMasterPosition() const {
  // CheckDistance can get here from a running combo after the master is gone, so an empty
  // reference gives a default vector instead of being read.
  if (!master) return {};
  return creature_body::AtOwnHeight(transform(), master->position());
}

float AIfriendC::StraightDistance() const {
  // Includes the height difference, unlike HorizontalDistance, so a target overhead can be near by
  // one measure and out of reach by the other.
  return Distance(transform().position(), followTarget->position());
}

float AIfriendC::HorizontalDistance() const {
  return Distance(transform().position(), GetDestination());
}

void AIfriendC::RunAnimation() { clips::Run(useMecanim, animator, mainModel, movingAnimation); }

void AIfriendC::IdleAnimation() { clips::Stand(useMecanim, animator, mainModel, idleAnimation); }
