// AIfriendC: the brain of a companion on the player's side (a summoned pet or an ally of the
// level). It follows its master, picks the nearest hostile, strikes it with a combo of up to one
// hit per attack clip, returns when it strays, is brought back from far away, and dies without a
// master.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/audio/AudioClip.h"
#include "host/reflect/Fields.h"

namespace st {
class Animator;
class Collider;
class SceneObject;
}  // namespace st

class AIfriendC : public st::Component {
 public:
  ST_COMPONENT(AIfriendC)
  static void Describe(st::Fields<AIfriendC>& f);

  enum class AIStatef : int32_t { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
  enum class AIatkType : int32_t { Immobile = 0, MeleeDash = 1 };

  st::Ref<st::Transform> master;
  st::Ref<st::SceneObject> mainModel;  // own object when unset
  bool useMecanim = false;
  st::Ref<st::Animator> animator;
  st::Ref<st::Transform> followTarget;
  float approachDistance = 3.0f;
  float detectRange = 15.0f;  // sight radius, and the base of the leash to the master
  float lostSight = 100.0f;
  float speed = 4.0f;  // units per second
  st::Asset<st::AnimationClip> movingAnimation;
  st::Asset<st::AnimationClip> idleAnimation;
  std::vector<st::Asset<st::AnimationClip>> attackAnimation =
      std::vector<st::Asset<st::AnimationClip>>(1);  // one per hit of a combo
  st::Asset<st::AnimationClip> hurtAnimation;
  bool flinch = false;
  bool stability = false;
  bool freeze = false;  // busy with a combo
  st::Template attackPrefab;
  st::Ref<st::Transform> attackPoint;  // own transform when unset
  st::Ref<st::SceneObject> enemy, enemy1, dummyTarget;  // not read
  float attackCast = 0.5f;           // seconds of wind-up before each hit
  float attackDelay = 1.0f;          // seconds after a combo
  int32_t continueAttack = 1;        // hits per combo: the number of attack clips
  float continueAttackDelay = 0.8f;  // seconds between hits
  AIStatef followState = AIStatef::FollowMaster;
  float distance = 0;        // horizontal, to the target
  float masterDistance = 0;  // to the master at the companion's own height
  int32_t atk = 0;
  int32_t mag = 0;
  bool cancelAttack = false;
  bool meleefwd = false;  // lunge under way
  float dist = 0, dist1 = 0;  // not read
  AIatkType attackType = AIatkType::Immobile;
  std::vector<st::Asset<st::AudioClip>> attackVoice =
      std::vector<st::Asset<st::AudioClip>>(3);  // entry i with hit i
  st::Asset<st::AudioClip> hurtVoice;

  static constexpr float kTeleportBeyond = 100.0f;  // units from the master
  static constexpr float kLungeSpeed = 5.0f;        // units per second, forward
  static constexpr float kBackOffSpeed = 5.0f;      // units per second, backwards on a hit
  static constexpr float kLungeSeconds = 0.2f;
  static constexpr float kKnockSeconds = 0.2f;
  static constexpr float kSightHeight = 4.0f;
  static constexpr float kNearMaster = 3.0f;     // close enough to stand by
  static constexpr float kPausingLeash = 12.0f;  // a fight this far from the master is left
  static constexpr float kChaseLeash = 5.0f;     // added to detectRange while chasing
  static constexpr float kComboLeash = 8.0f;     // added to detectRange after a combo
  static constexpr int kHurtLayer = 10;

  void Start() override;
  void Update() override;

  void Flinch(st::Vec3 dir);
  st::Vec3 GetDestination() const;
  st::Vec3 GetMasterPosition() const;
  void CheckDistance();
  void FindClosest();

  st::Routine Attack();
  st::Routine MeleeDash();
  st::Routine KnockBack();

 private:
  void RunAnimation();
  void IdleAnimation();
  float StraightDistance() const;
  float HorizontalDistance() const;

  std::vector<st::Collider*> nearby_;        // kept so the scans allocate nothing
  std::vector<st::SceneObject*> hostiles_;
};

namespace st {
template <>
struct EnumNames<AIfriendC::AIStatef> {
  static constexpr std::array<std::string_view, 5> names{"Moving", "Pausing", "Escape", "Idle",
                                                         "FollowMaster"};
};
template <>
struct EnumNames<AIfriendC::AIatkType> {
  static constexpr std::array<std::string_view, 2> names{"Immobile", "MeleeDash"};
};
}  // namespace st
