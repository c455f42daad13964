/*
 * Runs the whole cast in Start: it takes the caster from the BulletStatusC on the same object,
 * heals, shows the number, clones the effect and applies the buff, then destroys its own object.
 * The shooter is read only here, so the carrier must be armed before Start runs. Healing and buff
 * are independent: hpRestore below 1 skips the first, None the second.
 */
#include "game/combat/HealingSkillC.h"

#include "game/combat/BulletStatusC.h"
#include "game/combat/DamagePopupC.h"
#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void HealingSkillC::Describe(st::Fields<HealingSkillC>& f) {
  f.Field("hpRestore", &HealingSkillC::hpRestore)
      .Field("variance", &HealingSkillC::variance)
      .Field("Popup", &HealingSkillC::Popup)
      .Field("buffs", &HealingSkillC::buffs)
      .Field("statusAmount", &HealingSkillC::statusAmount)
      .Field("statusDuration", &HealingSkillC::statusDuration)
      .Field("hitEffect", &HealingSkillC::hitEffect)
      .Field("target", &HealingSkillC::target);
}

void HealingSkillC::Start() {
  // The caster heals itself.
  if (auto* carrier = GetComponent<BulletStatusC>()) target = carrier->shooter;
  StatusC* status = target ? target->GetComponent<StatusC>() : nullptr;
  if (!status) {
    engine().log().Write("HealingSkillC on " + object().path() +
                         " has no caster with a StatusC (its carrier was not armed)");
    engine().Destroy(object());
    return;
  }
  const st::Vec3 at = target->transform().position();
  if (hpRestore >= 1) {
    // Together the two limits keep the spread between 1 and 100, so the lower end of the roll
    // never falls below 0; a variance of 15 puts it at 85.
    if (variance <= 1) variance = 1;
    if (variance >= 100) variance = 100;
    const int roll = engine().random().Range(100 - variance, 100 + variance);
    // The product is taken in 64 bits so it cannot overflow: a roll of 110 on 200 gives 220. The
    // result replaces hpRestore, so the heal and the popup use the same number.
    hpRestore = Saturate(int64_t{roll} * hpRestore / 100);
    status->Heal(hpRestore, 0);
    if (Popup) {
      st::SceneObject& popup = engine().Clone(Popup, at, transform().rotation());
      if (auto* number = popup.GetComponent<DamagePopupC>())
        number->damage = std::to_string(hpRestore);
    }
  }
  if (hitEffect) engine().Clone(hitEffect, at, hitEffect->transform().localRotation);
  if (buffs != buff::None)
    status->ApplyBuff(static_cast<int>(buffs), statusDuration, statusAmount);
  engine().Destroy(object());
}
