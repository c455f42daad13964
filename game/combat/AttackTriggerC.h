// AttackTriggerC: the player's attack controller. Each frame it reads the attack controls and
// starts timed attack routines: two melee combos of up to three hits (keys T and R), a skill
// from one of three shortcut slots ("Fire2") and a power attack that slows time and fells the
// next enemy it hits. Every hit is a template cloned at the attack point and armed with the
// creature's attack values. It also takes the knock-back of hits the creature suffers, keeps
// the attack point turned to the aim, and wires the creature to the follow camera and the
// minimap when it first becomes active.
//
// The routines and the per-frame step live in AttackTriggerC.cpp; the set-up, aiming and the
// knock-back in AttackTriggerSetup.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/audio/AudioClip.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class StatusC;
class ARPGcameraC;

class AttackTriggerC final : public st::Component {
 public:
  ST_COMPONENT(AttackTriggerC)
  static void Describe(st::Fields<AttackTriggerC>& f);

  // Movement during a combo: a short forward dash without control, no control, or control kept.
  enum class whileAtk { MeleeFwd, Immobile, WalkFree };
  // Hits fly along the camera's aim, or at the point under the screen centre.
  enum class AimType { Normal, Raycast };

  // The creature's voices, on its own audio source.
  class AtkSound {
   public:
    static constexpr std::string_view kTypeName = "AttackTriggerC.AtkSound";
    static void Describe(st::Fields<AtkSound>& f);
    std::vector<st::Asset<st::AudioClip>> attackComboVoice =
        std::vector<st::Asset<st::AudioClip>>(3);  // entry i when combo clip i starts
    st::Asset<st::AudioClip> magicCastVoice;
    st::Asset<st::AudioClip> hurtVoice;
  };

  st::Ref<st::SceneObject> mainModel;  // own object when not set
  st::Ref<st::Transform> attackPoint;  // hits are cloned here, with its rotation
  st::Ref<st::Transform> cameraZoomPoint;
  st::Template attackPrefab;  // the melee hit box, with a BulletStatusC
  bool useMecanim = false;    // set by the creature's animation component
  whileAtk whileAttack = whileAtk::MeleeFwd;
  AimType aimingType = AimType::Normal;
  std::vector<st::Template> skillPrefab = std::vector<st::Template>(3);
  bool atkDelay = false;  // recovering after a combo's last hit: everything waits
  bool freeze = false;    // no attack point could be made: nothing more happens
  std::vector<st::Asset<st::Texture>> skillIcon = std::vector<st::Asset<st::Texture>>(3);
  float attackSpeed = 0.15f;  // seconds of lock after each combo hit
  float nextFire = 0;         // game time before which no new attack is accepted
  float atkDelay1 = 0.1f;     // seconds from a hit's clip to its hit box
  float skillDelay = 0.3f;    // seconds of lock after a skill starts
  std::vector<st::Asset<st::AnimationClip>> attackCombo =
      std::vector<st::Asset<st::AnimationClip>>(3);  // key R, and the power attack
  std::vector<st::Asset<st::AnimationClip>> attackCombo1 =
      std::vector<st::Asset<st::AnimationClip>>(3);  // key T
  float attackAnimationSpeed = 1;
  std::vector<st::Asset<st::AnimationClip>> skillAnimation =
      std::vector<st::Asset<st::AnimationClip>>(3);
  float skillAnimationSpeed = 1;
  std::vector<int32_t> manaCost = std::vector<int32_t>(3);
  st::Asset<st::AnimationClip> hurt;
  float detectRange = 10;  // world units of the per-frame search for enemies
  bool meleefwd = false;
  bool isCasting = false;  // an attack or skill routine runs: new presses are refused
  int32_t c = 0;           // the next clip of the running combo
  int32_t conCombo = 0;    // accepted presses not yet turned into hits
  st::Ref<st::Transform> Maincam;
  st::Template attackPointPrefab;
  int32_t str = 0;   // StatusC.addAtk at the start of each attack
  int32_t matk = 0;  // StatusC.addMatk at the start of each attack
  bool flinch = false;
  int32_t skillEquip = 0;  // the shortcut slot the skill button casts
  st::Vec3 knock;
  AtkSound sound;
  st::Ref<st::SceneObject> pet;
  st::Ref<st::SceneObject> AttackCam;  // shown during the power attack
  st::Ref<st::Transform> Object;       // the last enemy found in range

  void OnEnable() override;
  void Update() override;

  // The power attack, from an on-screen button.
  void Attack();
  st::Routine AttackCombo();
  st::Routine AttackCombo1();
  st::Routine MagicSkill(int skillID);
  st::Routine MeleeDash();
  // A flinching hit: `dir` is the unit vector from the hit box to the creature.
  void Flinch(st::Vec3 dir);
  st::Routine KnockBack();
  // A weapon's setting: 2 WalkFree, 1 Immobile, anything else MeleeFwd.
  void WhileAttackSet(int watk);
  // Turns the attack point to what lies under the screen centre.
  void Aiming();
  // The power attack's slowed time: 1.5 s of game time, then normal time and the main camera.
  st::Routine time();

 private:
  void SetUp();
  void FindEnemy();
  void Aim();
  void Accept(double now);
  st::Routine Combo(const std::vector<st::Asset<st::AnimationClip>>& clips);
  float PlayAttackClip(const st::AnimationClip& clip, int layer, float speed);
  void Strike(const st::Template& prefab);
  void TakeAttackValues();
  void SetControl(bool control);
  void LockOn(bool lockOn);
  void Voice(const st::Asset<st::AudioClip>& clip);
  // One accepted press that will never be a hit: the next combo must not gain a hit from it.
  void DropPress();
  ARPGcameraC* FollowCamera() const;

  bool setUp_ = false;
  st::Ref<StatusC> status_;
  std::vector<st::Collider*> nearby_;  // reused by the enemy search
};

namespace st {
template <>
struct EnumNames<AttackTriggerC::whileAtk> {
  static constexpr std::array<std::string_view, 3> names{"MeleeFwd", "Immobile", "WalkFree"};
};
template <>
struct EnumNames<AttackTriggerC::AimType> {
  static constexpr std::array<std::string_view, 2> names{"Normal", "Raycast"};
};
}  // namespace st
