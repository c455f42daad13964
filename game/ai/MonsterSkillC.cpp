/*
 * Runs a creature's skill cycle. After a warm-up, Update counts up to the delay and starts
 * UseSkill, which raises onSkill, shows the cast effect, hands the skill to AIsetC and waits out
 * both of the skill's times. The count stands still while onSkill is up, so the delay runs from
 * the end of one skill: with 2 s of delay, 0.5 s of cast and 1.5 s after it, skills start about 4
 * s apart.
 */
#include "game/ai/MonsterSkillC.h"

#include "game/ai/AIsetC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void MonsterSkillC::SkillSetting::Describe(st::Fields<SkillSetting>& f) {
  f.Field("skillName", &SkillSetting::skillName)
      .Field("skillPrefab", &SkillSetting::skillPrefab)
      .Field("skillAnimation", &SkillSetting::skillAnimation)
      .Field("castEffect", &SkillSetting::castEffect)
      .Field("castTime", &SkillSetting::castTime)
      .Field("delayTime", &SkillSetting::delayTime);
}

void MonsterSkillC::Describe(st::Fields<MonsterSkillC>& f) {
  f.Field("mainModel", &MonsterSkillC::mainModel)
      .Field("skillDistance", &MonsterSkillC::skillDistance)
      .Field("delay", &MonsterSkillC::delay)
      .Field("begin", &MonsterSkillC::begin)
      .Field("onSkill", &MonsterSkillC::onSkill)
      .Field("wait", &MonsterSkillC::wait)
      .Field("eff", &MonsterSkillC::eff)
      .Field("skillSet", &MonsterSkillC::skillSet);
}

void MonsterSkillC::Start() {
  if (!mainModel) mainModel = &object();
  StartRoutine(Begin());
}

st::Routine MonsterSkillC::Begin() {
  co_await st::Seconds{kWarmUp};
  begin = true;
}

void MonsterSkillC::Update() {
  if (!begin || onSkill) return;
  if (wait >= delay) {
    StartRoutine(UseSkill());
    // Cleared even when UseSkill gives up at once, so a frozen creature or an empty list waits a
    // full delay before the next try.
    wait = 0;
  } else {
    wait += engine().deltaTime();
  }
}

st::Routine MonsterSkillC::UseSkill() {
  const StatusC* status = GetComponent<StatusC>();
  // Freeze is tested only here: if it sets in later, the routine still runs through its waits.
  if ((status && status->freeze) || skillSet.empty()) co_return;
  const size_t c = skillSet.size() > 1
                       ? static_cast<size_t>(engine().random().Range(0, static_cast<int>(skillSet.size())))
                       : 0;
  // A copy: the routine outlives any change to the list.
  const SkillSetting skill = skillSet[c];
  onSkill = true;
  if (skill.castEffect && mainModel)
    eff = &engine().Clone(skill.castEffect, mainModel->transform().position(),
                          mainModel->transform().rotation(), &transform());
  // Without an AIsetC the effect and both waits still run, but no skill is activated.
  if (auto* ai = GetComponent<AIsetC>())
    ai->ActivateSkill(skill.skillPrefab, skill.castTime, skill.delayTime,
                      skill.skillAnimation ? skill.skillAnimation->name : std::string(),
                      skillDistance);
  co_await st::Seconds{skill.castTime};
  if (eff) engine().Destroy(*eff);
  co_await st::Seconds{skill.delayTime};
  onSkill = false;
}
