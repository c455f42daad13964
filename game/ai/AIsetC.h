// AIsetC: the brain of a hostile creature. It looks for the nearest player or ally, chases it,
// winds up and strikes with a damage carrier at striking distance, reels from hits, gives up and
// heals fully when its target gets away, and casts the skills MonsterSkillC hands it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/audio/AudioClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animator;
class CharacterController;
class Collider;
}  // namespace st
class StatusC;

class AIsetC final : public st::Component {
 public:
  ST_COMPONENT(AIsetC)
  static void Describe(st::Fields<AIsetC>& f);

  enum class AIState : int32_t { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };

  bool Agressive = false;  // hunts players and allies on sight; otherwise reacts only when hurt
  st::Ref<st::SceneObject> mainModel;  // carries the model's animation; own object when unset
  st::Ref<st::Transform> followTarget;
  float approachDistance = 2.0f;  // striking distance, units
  float detectRange = 15.0f;      // sight radius, units
  float lostSight = 100.0f;       // a chase this long is given up
  float speed = 4.0f;             // units per second
  bool useMecanim = false;
  st::Ref<st::Animator> animator;
  st::Asset<st::AnimationClip> movingAnimation;
  st::Asset<st::AnimationClip> walkAnimation;  // read by PatrollingAiC
  st::Asset<st::AnimationClip> idleAnimation;
  st::Asset<st::AnimationClip> attackAnimation;  // also the animator state of the attack
  st::Asset<st::AnimationClip> hurtAnimation;
  bool flinch = false;     // knock-back under way
  bool stability = false;  // hits neither knock it back nor hurt it
  bool freeze = false;     // busy with an attack or a skill, or held by a flyer in the air
  st::Template bulletPrefab;
  st::Ref<st::Transform> attackPoint;  // own transform when unset
  float attackCast = 0.3f;   // seconds of wind-up before the carrier is cloned
  float attackDelay = 0.5f;  // seconds of recovery after it
  AIState followState = AIState::Idle;
  float distance = 0;  // horizontal, to the target
  int32_t atk = 0;
  int32_t matk = 0;
  st::Vec3 knock;
  bool cancelAttack = false;
  bool attacking = false;
  bool castSkill = false;
  st::Ref<st::SceneObject> gos;  // the player, for non-aggressive creatures
  st::Asset<st::AudioClip> attackVoice;
  st::Asset<st::AudioClip> hurtVoice;
  float distance1 = 0;  // to the player, for non-aggressive creatures

  // Knock-back speed of a hit, units per second, and how long it lasts.
  static constexpr float kKnockSpeed = 6.0f;
  static constexpr float kKnockSeconds = 0.2f;
  // A target further above or below than this is not seen.
  static constexpr float kSightHeight = 4.0f;
  // A non-aggressive creature flees from a player nearer than this and calms beyond the next.
  static constexpr float kFleeBelow = 15.0f;
  static constexpr float kCalmAbove = 17.0f;

  void Start() override;
  void Update() override;

  // A flinching hit from the carrier, with the unit direction from it to this creature.
  void Flinch(st::Vec3 dir);
  // Casts a skill's carrier on the creature's own attack timing; the caller's cast and delay
  // govern only its own cycle. Called by MonsterSkillC.
  void ActivateSkill(const st::Template& skill, float castTime, float delay, std::string anim,
                     float dist);
  st::Vec3 GetDestination() const;
  void CheckDistance();
  void FindClosestEnemy();
  void FindClosest();

  st::Routine Attack();
  st::Routine KnockBack();
  st::Routine UseSkill(st::Template skill, float castTime, float delay, std::string anim,
                       float dist);

 private:
  void StartMoving();
  void StopRunning();  // the run animation stops: idle clip or "run" off
  void RunAgain();     // after an attack or a skill: moving clip or "run" on
  void Arm(const st::Template& carrier);
  float StraightDistance() const;
  float HorizontalDistance() const;

  StatusC* status_ = nullptr;
  st::CharacterController* controller_ = nullptr;
  std::vector<st::Collider*> nearby_;  // kept between frames so the search allocates nothing
};

namespace st {
template <>
struct EnumNames<AIsetC::AIState> {
  static constexpr std::array<std::string_view, 4> names{"Moving", "Pausing", "Idle", "Patrol"};
};
}  // namespace st
