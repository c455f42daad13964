#include "game/status/StatusC.h"

#include <algorithm>

#include "game/missions/gameplay.h"
#include "game/save/SaveKeys.h"
#include "game/status/HealthBarC.h"
#include "game/status/Saturate.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"

void StatusC::elem::Describe(st::Fields<elem>& f) {
  f.Field("elementName", &elem::elementName).Field("effective", &elem::effective);
}

void StatusC::resist::Describe(st::Fields<resist>& f) {
  f.Field("poisonResist", &resist::poisonResist)
      .Field("silenceResist", &resist::silenceResist)
      .Field("webResist", &resist::webResist)
      .Field("stunResist", &resist::stunResist);
}

void StatusC::Describe(st::Fields<StatusC>& f) {
  f.Field("characterName", &StatusC::characterName)
      .Field("characterId", &StatusC::characterId)
      .Field("level", &StatusC::level)
      .Field("atk", &StatusC::atk)
      .Field("def", &StatusC::def)
      .Field("matk", &StatusC::matk)
      .Field("mdef", &StatusC::mdef)
      .Field("exp", &StatusC::exp)
      .Field("maxExp", &StatusC::maxExp)
      .Field("maxHealth", &StatusC::maxHealth)
      .Field("health", &StatusC::health)
      .Field("maxMana", &StatusC::maxMana)
      .Field("mana", &StatusC::mana)
      .Field("statusPoint", &StatusC::statusPoint)
      .Field("dead", &StatusC::dead)
      .Field("mainModel", &StatusC::mainModel)
      .Field("addAtk", &StatusC::addAtk)
      .Field("addDef", &StatusC::addDef)
      .Field("addMatk", &StatusC::addMatk)
      .Field("addMdef", &StatusC::addMdef)
      .Field("addHPpercent", &StatusC::addHPpercent)
      .Field("addMPpercent", &StatusC::addMPpercent)
      .Field("deathBody", &StatusC::deathBody)
      .Field("spawnPointName", &StatusC::spawnPointName)
      .Field("buffAtk", &StatusC::buffAtk)
      .Field("buffDef", &StatusC::buffDef)
      .Field("buffMatk", &StatusC::buffMatk)
      .Field("buffMdef", &StatusC::buffMdef)
      .Field("weaponAtk", &StatusC::weaponAtk)
      .Field("weaponMatk", &StatusC::weaponMatk)
      .Field("poison", &StatusC::poison)
      .Field("silence", &StatusC::silence)
      .Field("web", &StatusC::web)
      .Field("stun", &StatusC::stun)
      .Field("freeze", &StatusC::freeze)
      .Field("dodge", &StatusC::dodge)
      .Field("brave", &StatusC::brave)
      .Field("barrier", &StatusC::barrier)
      .Field("mbarrier", &StatusC::mbarrier)
      .Field("faith", &StatusC::faith)
      .Field("poisonEffect", &StatusC::poisonEffect)
      .Field("silenceEffect", &StatusC::silenceEffect)
      .Field("stunEffect", &StatusC::stunEffect)
      .Field("webbedUpEffect", &StatusC::webbedUpEffect)
      .Field("stunAnimation", &StatusC::stunAnimation)
      .Field("webbedUpAnimation", &StatusC::webbedUpAnimation)
      .Field("elementEffective", &StatusC::elementEffective)
      .Field("statusResist", &StatusC::statusResist)
      .Field("useMecanim", &StatusC::useMecanim)
      .Field("Currentlevel", &StatusC::Currentlevel)
      // Messages carry at most one argument, so the two-argument hits, Heal, the appliers and
      // the buff routines are called directly.
      .Operation("gainEXP", &StatusC::gainEXP)
      .Operation("LevelUp", &StatusC::LevelUp)
      .Operation("CalculateStatus", &StatusC::CalculateStatus)
      .Operation("Death", &StatusC::Death)
      .Operation("SaveData", &StatusC::SaveData)
      .Operation("OnPoison", &StatusC::OnPoison)
      .Operation("OnSilence", &StatusC::OnSilence)
      .Operation("OnStun", &StatusC::OnStun)
      .Operation("OnWebbedUp", &StatusC::OnWebbedUp)
      .Operation("CurePoison", &StatusC::CurePoison);
}

void StatusC::RegisterClassState() {
  st::ClassStates().Field("StatusC", "Power", &StatusC::Power);
  st::ClassStates().OnReset([] { StatusC::Power = false; });
}

std::string StatusC::OnDamage(int amount, int element) {
  if (dead) return std::to_string(amount);
  if (dodge) return "Evaded";
  return TakeHit(amount, element, int64_t{def} + addDef + buffDef, true);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
  if (dead) return std::to_string(amount);
  if (dodge) return "Evaded";
  return TakeHit(amount, element, int64_t{mdef} + addMdef + buffMdef, false);
}

std::string StatusC::TakeHit(int amount, int element, int64_t defence, bool physical) {
  // Even a hit that does not pierce defence costs one point.
  const int64_t product = (amount - defence) * ElementFactor(element);
  const int32_t damage = product < 100 ? 1 : Saturate(product / 100);
  // Power mode spares the player from physical hits and fells anyone else at the first one.
  const bool power = physical && Power;
  if (!power) health = Saturate(int64_t{health} - damage);
  if (HealthBarC* bar = GetComponent<HealthBarC>()) {
    bar->health(damage);
  } else {
    // Without a bar the hit still counts; only the drawing is skipped.
    engine().log().Write("StatusC on " + object().path() + " has no HealthBarC to show the hit");
  }
  if (power && !object().CompareTag("Player")) health = 0;
  if (health <= 0) {
    health = 0;
    SetEnabled(false);
    dead = true;
    Death();
  }
  return std::to_string(damage);
}

int32_t StatusC::ElementFactor(int element) {
  if (element >= 0 && static_cast<size_t>(element) < elementEffective.size())
    return elementEffective[static_cast<size_t>(element)].effective;
  // A number the table has no row for hurts as much as a normal hit.
  engine().log().Write("StatusC on " + object().path() + " has no element row " +
                       std::to_string(element) + "; the hit counts as normal");
  return 100;
}

void StatusC::Heal(int hp, int mp) {
  const int64_t healed = int64_t{health} + hp;
  health = healed >= maxHealth ? maxHealth : Saturate(healed);
  mana += static_cast<float>(mp);
  if (mana >= static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
}

void StatusC::gainEXP(int gain) {
  exp = Saturate(int64_t{exp} + gain);
  if (exp < maxExp) return;
  // A threshold of 0 or less never grows, so it would level up without end.
  if (maxExp <= 0) {
    engine().log().Write("StatusC on " + object().path() + " needs a maxExp above 0 to level up");
    return;
  }
  // One level at a time while the carried-over experience still reaches the next threshold;
  // each pass leaves less experience than it found, so the loop ends.
  while (maxExp > 0 && exp >= maxExp) RaiseLevel(exp - maxExp);
}

void StatusC::LevelUp(int remainingEXP) {
  RaiseLevel(remainingEXP);
  gainEXP(0);
}

void StatusC::RaiseLevel(int remainingEXP) {
  level = Saturate(int64_t{level} + 1);
  statusPoint = Saturate(int64_t{statusPoint} + 5);
  // A quarter more each level, and at least one more: small thresholds (1 to 3) would round
  // back down to themselves.
  maxExp = std::max(Saturate(int64_t{maxExp} * 125 / 100), Saturate(int64_t{maxExp} + 1));
  maxMana = Saturate(int64_t{maxMana} + 10);
  mana = static_cast<float>(maxMana);
  exp = remainingEXP;
  maxHealth = Saturate(int64_t{maxHealth} + 20);
  health = maxHealth;
  // The skill window is optional: the message is dropped when the object has none.
  object().SendMessage("LearnSkillByLevel", level);
}

void StatusC::CalculateStatus() {
  addAtk = Saturate(int64_t{atk} + buffAtk + weaponAtk);
  addMatk = Saturate(int64_t{matk} + buffMatk + weaponMatk);
  maxHealth = Saturate(maxHealth + int64_t{maxHealth} * addHPpercent / 100);
  maxMana = Saturate(maxMana + int64_t{maxMana} * addMPpercent / 100);
  if (health >= maxHealth) health = maxHealth;
  if (mana >= static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
}

void StatusC::Death() {
  // A takedown and a fatal hit in the same frame both end the character; only the first counts.
  if (deathDone_) return;
  deathDone_ = true;
  Power = false;
  Currentlevel = engine().prefs().GetInt(savekeys::kLevel);
  if (object().CompareTag("Player")) {
    object().SetActive(false);
    SpawnDeathBody();
    gameplay::LevelFailedTrigger = true;
  }
  if (object().CompareTag("innocent") || object().CompareTag("Enemy")) {
    engine().Destroy(object());
    if (gameplay::enemyCount != 0) --gameplay::enemyCount;
    SpawnDeathBody();
  } else if (object().CompareTag("Ally")) {
    // A companion that dies goes: a pet replaced by a new summon, or one left without its
    // master, would otherwise stand on and fight. It does not count toward the mission.
    engine().Destroy(object());
    if (!deathBody.empty() && deathBody.front()) SpawnDeathBody();
  } else {
    engine().log().Write("This Object didn't assign the Death Body");
  }
}

void StatusC::SpawnDeathBody() {
  // The rest of the death goes on without a body, so the mission still learns of it.
  if (deathBody.empty() || !deathBody.front()) {
    engine().log().Write("StatusC on " + object().path() + " has no deathBody to leave behind");
    return;
  }
  engine().Clone(deathBody.front(), transform().position(), transform().rotation());
}
