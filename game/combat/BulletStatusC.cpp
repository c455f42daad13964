/*
 * Rolls one damage figure from an attacker's values and deals it to characters of the other side
 * whose solid collider the carrier touches. Setting arms the carrier with side, owner and
 * totalDamage and has to run before the first contact, which only reads them; a child volume gets
 * side and damage from its parent instead. A contact that passes the side test goes through Deal
 * to the target's StatusC and ends in Finish. There a carrier that does not pierce is marked for
 * destruction, and that mark is what stops further hits.
 */
#include "game/combat/BulletStatusC.h"

#include "game/combat/BulletChildGetDamageC.h"
#include "game/combat/DamagePopupC.h"
#include "game/combat/ShowEnemyHealthC.h"
#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"

void BulletStatusC::Describe(st::Fields<BulletStatusC>& f) {
  f.Field("damage", &BulletStatusC::damage)
      .Field("damageMax", &BulletStatusC::damageMax)
      .Field("playerAttack", &BulletStatusC::playerAttack)
      .Field("totalDamage", &BulletStatusC::totalDamage)
      .Field("variance", &BulletStatusC::variance)
      .Field("shooterTag", &BulletStatusC::shooterTag)
      .Field("shooter", &BulletStatusC::shooter)
      .Field("Popup", &BulletStatusC::Popup)
      .Field("hitEffect", &BulletStatusC::hitEffect)
      .Field("flinch", &BulletStatusC::flinch)
      .Field("penetrate", &BulletStatusC::penetrate)
      .Field("popDamage", &BulletStatusC::popDamage)
      .Field("AttackType", &BulletStatusC::AttackType)
      .Field("element", &BulletStatusC::element);
}

// Tags are compared exactly, case included. Any pair not listed gives None, for example an "Enemy"
// shooter touching an "innocent", and the contact is then ignored.
BulletStatusC::Pairing BulletStatusC::PairingOf(std::string_view shooterTag,
                                                std::string_view targetTag) {
  if (shooterTag == "Player" && (targetTag == "Enemy" || targetTag == "innocent"))
    return Pairing::Outgoing;
  if (shooterTag == "Ally" && targetTag == "innocent") return Pairing::Outgoing;
  if (shooterTag == "Enemy" && (targetTag == "Player" || targetTag == "Ally"))
    return Pairing::Incoming;
  return Pairing::None;
}

// With these bounds the roll in Setting stays within 0 to 200 percent, so it cannot turn damage
// negative: a variance of 0 becomes 1, and 250 becomes 100.
void BulletStatusC::ClampVariance() {
  if (variance <= 1) variance = 1;
  if (variance >= 100) variance = 100;
}

void BulletStatusC::Setting(int str, int mag, std::string tag, st::SceneObject* owner) {
  shooterTag = std::move(tag);
  shooter = owner;
  // AttackType is read here, so it must be set before Setting is called.
  playerAttack = AttackType == AtkType::Physic ? str : mag;
  // A base range that is empty yields its lower bound.
  if (damageMax <= damage)
    engine().log().Write("BulletStatusC on " + object().path() + ": damageMax " +
                         std::to_string(damageMax) + " is not above damage " +
                         std::to_string(damage) + "; the base damage is " + std::to_string(damage));
  const int base = engine().random().Range(damage, damageMax);
  // The spread is held to 1..100 before the roll it shapes, not only once the carrier starts.
  ClampVariance();
  const int roll = engine().random().Range(100 - variance, 100 + variance);
  // With playerAttack 30, base 20 and variance 15 the roll lies around 100 between 85 and 115; a
  // roll of 87 gives 87 * 50 / 100 = 43, the fraction dropped. The sum and product are formed in
  // 64 bits because large attack values could overflow an int before the division.
  totalDamage = Saturate(int64_t{roll} * (int64_t{playerAttack} + base) / 100);
  if (!Popup)
    engine().log().Write("BulletStatusC on " + object().path() +
                         " has no Popup; its hits show no damage number");
}

void BulletStatusC::Start() { ClampVariance(); }

// A live carrier answers true for any target, without testing its side. Once marked for
// destruction it answers true only for the target Finish recorded last.
bool BulletStatusC::StillHits(const st::SceneObject& target) const {
  return !object().destroyPending() || lastTarget_.get() == &target;
}

void BulletStatusC::OnTriggerEnter(st::Collider& other) {
  // A non-piercing carrier that has hit is gone, even while the frame lasts.
  if (object().destroyPending()) return;
  // A character's own trigger volumes (the smash sphere) are not its body: only its solid
  // collider takes the hit, so one contact is one hit.
  if (other.isTrigger) return;
  st::SceneObject& target = other.object();
  const Pairing pairing = PairingOf(shooterTag, target.tag());
  if (pairing == Pairing::None) return;
  // Looked up after the side test, so walls and the shooter's own side do not fill the log.
  StatusC* status = target.GetComponent<StatusC>();
  if (!status) {
    engine().log().Write("BulletStatusC on " + object().path() + ": " + target.path() +
                         " is tagged \"" + target.tag() + "\" but has no StatusC; the hit is skipped");
    return;
  }
  // A child volume takes its parent's rolled damage before its first hit.
  if (auto* child = GetComponent<BulletChildGetDamageC>()) child->TakeMasterDamage();

  if (pairing == Pairing::Outgoing) {
    const st::Vec3 at = target.transform().position();
    st::SceneObject* popup =
        Popup ? &engine().Clone(Popup, at, transform().rotation()) : nullptr;
    // The popup is cloned first and gets its number below, because the text is what Deal returns.
    popDamage = Deal(*status);
    // TakeMasterDamage does not copy the shooter, so a child volume without one of its own skips
    // this display.
    if (shooter)
      if (auto* display = shooter->GetComponent<ShowEnemyHealthC>())
        display->GetHP(status->maxHealth, &target, target.name);
    if (popup)
      if (auto* number = popup->GetComponent<DamagePopupC>()) number->damage = popDamage;
  } else {
    popDamage = Deal(*status);
    ShowPopup(transform().position(), popDamage);
  }
  Finish(target);
}

// StatusC receives the element as a plain number, so reordering that enum changes what is passed
// on.
std::string BulletStatusC::Deal(StatusC& target) {
  const int kind = static_cast<int>(element);
  return AttackType == AtkType::Magic ? target.OnMagicDamage(totalDamage, kind)
                                      : target.OnDamage(totalDamage, kind);
}

void BulletStatusC::ShowPopup(st::Vec3 position, const std::string& text) {
  if (!Popup) return;
  st::SceneObject& popup = engine().Clone(Popup, position, transform().rotation());
  if (auto* number = popup.GetComponent<DamagePopupC>()) number->damage = text;
}

void BulletStatusC::Finish(st::SceneObject& target) {
  if (hitEffect) engine().Clone(hitEffect, transform().position(), transform().rotation());
  if (flinch)
    target.SendMessage("Flinch",
                       st::Normalized(target.transform().position() - transform().position()));
  // Recorded before the destroy so that StillHits can still name this target; a piercing carrier
  // lives on and overwrites it with each new hit.
  lastTarget_ = &target;
  if (!penetrate) engine().Destroy(object());
}
