// StatusC: the statistics of a fighting character: damage, healing, experience, level and death,
// and the timed ailments and buffs that set its flags and bonuses (StatusAilments.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

class StatusC final : public st::Component {
 public:
  ST_COMPONENT(StatusC)
  static void Describe(st::Fields<StatusC>& f);
  // Registers the class-wide Power with st::ClassStates(), with a reset to false.
  static void RegisterClassState();

  // One row of the element table: how strongly hits of that element hurt this character.
  class elem {
   public:
    static constexpr std::string_view kTypeName = "StatusC.elem";
    static void Describe(st::Fields<elem>& f);
    std::string elementName;
    int32_t effective = 100;  // percent: 100 normal, below resistant, above weak
  };

  // Ailment resistances in percent; 100 or more means immune.
  class resist {
   public:
    static constexpr std::string_view kTypeName = "StatusC.resist";
    static void Describe(st::Fields<resist>& f);
    int32_t poisonResist = 0;
    int32_t silenceResist = 0;
    int32_t webResist = 0;
    int32_t stunResist = 0;
  };

  // Rows of the element table, indexed by element number.
  static constexpr int kElementCount = 5;

  std::string characterName;
  int32_t characterId = 0;
  int32_t level = 1;
  int32_t atk = 0;
  int32_t def = 0;
  int32_t matk = 0;
  int32_t mdef = 0;
  int32_t exp = 0;
  int32_t maxExp = 100;
  int32_t maxHealth = 100;
  int32_t health = 100;
  int32_t maxMana = 100;
  float mana = 100.0f;
  int32_t statusPoint = 0;
  bool dead = false;  // set once by a damage operation; never cleared
  // Power mode of every character: set by the power attack, cleared by any death.
  static inline bool Power = false;
  st::Ref<st::SceneObject> mainModel;
  int32_t addAtk = 0;   // atk + buffAtk + weaponAtk
  int32_t addDef = 0;   // worn equipment's share
  int32_t addMatk = 0;  // matk + buffMatk + weaponMatk
  int32_t addMdef = 0;  // worn equipment's share
  int32_t addHPpercent = 0;
  int32_t addMPpercent = 0;
  std::vector<st::Template> deathBody;  // the first is cloned where the character dies
  std::string spawnPointName;
  int32_t buffAtk = 0;
  int32_t buffDef = 0;
  int32_t buffMatk = 0;
  int32_t buffMdef = 0;
  int32_t weaponAtk = 0;
  int32_t weaponMatk = 0;
  bool poison = false;
  bool silence = false;
  bool web = false;
  bool stun = false;
  bool freeze = false;  // stunned or webbed: cannot act
  bool dodge = false;   // every hit taken meanwhile is evaded
  bool brave = false;
  bool barrier = false;
  bool mbarrier = false;
  bool faith = false;
  st::Template poisonEffect;
  st::Template silenceEffect;
  st::Template stunEffect;
  st::Template webbedUpEffect;
  st::Asset<st::AnimationClip> stunAnimation;
  st::Asset<st::AnimationClip> webbedUpAnimation;
  std::vector<elem> elementEffective = std::vector<elem>(kElementCount);
  resist statusResist;
  bool useMecanim = false;
  int32_t Currentlevel = 1;  // the preference "Level" as read at death

  // A physical hit; returns the damage popup's text.
  std::string OnDamage(int amount, int element);
  // A magic hit; returns the damage popup's text.
  std::string OnMagicDamage(int amount, int element);
  void Heal(int hp, int mp);
  void gainEXP(int gain);
  void LevelUp(int remainingEXP);
  void CalculateStatus();
  void Death();
  // Writes the hand-off record a retry rebuilds the character from; invoked by name from scene
  // data. Lives with the saved game (game/save/StatusSaveData.cpp).
  void SaveData();

  // ---- ailments and buffs ----
  // Ailment numbers: 0 poison (dur rounded down is its number of ticks), 1 silence, 2 stun,
  // 3 web. Any other number is ignored.
  void ApplyAbnormalStat(int statId, float dur);
  // Buff numbers: 1 barrier, 2 magic barrier, 3 brave, 4 faith. Any other number is ignored.
  void ApplyBuff(int statId, float dur, int amount);
  // Each routine is ignored while one of its kind runs; an ailment may be resisted.
  st::Routine OnPoison(int hurtTime);
  st::Routine OnSilence(float dur);
  st::Routine OnStun(float dur);
  st::Routine OnWebbedUp(float dur);
  st::Routine OnBarrier(int amount, float dur);
  st::Routine OnMagicBarrier(int amount, float dur);
  st::Routine OnBrave(int amount, float dur);
  st::Routine OnFaith(int amount, float dur);
  // Ends a running poison at once (an antidote): no further tick.
  void CurePoison();

 private:
  // The shared path of both damage kinds once the defence is known.
  std::string TakeHit(int amount, int element, int64_t defence, bool physical);
  // The element factor of a row, or 100 for a number outside the table.
  int32_t ElementFactor(int element);
  // One level-up without the chain to the next; gainEXP runs the chain.
  void RaiseLevel(int remainingEXP);
  void SpawnDeathBody();

  // Whether an ailment takes hold against a resistance in percent.
  bool TakesHold(int32_t resistance);
  // A visible effect on the character, following it; with the character's rotation or the
  // template's own.
  st::Ref<st::SceneObject> ShowEffect(const st::Template& effect, bool characterRotation);
  static void RemoveEffect(st::Ref<st::SceneObject>& effect);
  // The stun and web routines: they differ in their flag, resistance, effect and clip.
  st::Routine Immobilise(bool StatusC::*flag, int32_t resistance, st::Template effect,
                         bool characterRotation, st::Asset<st::AnimationClip> clip, float dur);
  void PlayAilmentClip(const st::AnimationClip& clip);
  void StopAilmentClip(const st::AnimationClip& clip);
  st::Routine Buff(bool StatusC::*flag, int32_t StatusC::*bonus, int amount, float dur);

  bool deathDone_ = false;  // Death has run: it never runs twice for one character
  uint32_t poisonsCured_ = 0;  // a poison routine stops once this moved past its start
};
