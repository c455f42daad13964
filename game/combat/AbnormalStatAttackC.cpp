/*
 * Gives a hit a chance to inflict an abnormal status on the opposing side. Each contact passes
 * through the side, body, carrier and chance tests in turn before the target's StatusC is asked to
 * apply it.
 */
#include "game/combat/AbnormalStatAttackC.h"

#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"

void AbnormalStatAttackC::Describe(st::Fields<AbnormalStatAttackC>& f) {
  f.Field("inflictStatus", &AbnormalStatAttackC::inflictStatus)
      .Field("chance", &AbnormalStatAttackC::chance)
      .Field("statusDuration", &AbnormalStatAttackC::statusDuration)
      .Field("shooterTag", &AbnormalStatAttackC::shooterTag);
}

// Copies the carrier's side once, at the first contact; later changes on the carrier are not
// followed. Without a carrier the component's own shooterTag stands.
void AbnormalStatAttackC::TakeSide() {
  if (sideTaken_) return;
  sideTaken_ = true;
  if (auto* carrier = GetComponent<BulletStatusC>()) shooterTag = carrier->shooterTag;
}

void AbnormalStatAttackC::OnTriggerEnter(st::Collider& other) {
  TakeSide();
  // As the carrier, only a character's body counts, and only on the contact of its hit.
  if (other.isTrigger) return;
  st::SceneObject& target = other.object();
  if (auto* carrier = GetComponent<BulletStatusC>(); carrier && !carrier->StillHits(target)) return;
  const bool opposing = (shooterTag == "Player" && target.CompareTag("Enemy")) ||
                        (shooterTag == "Enemy" && target.CompareTag("Player"));
  if (!opposing) return;
  // A draw of 0 is not above a chance of 0, so without this test a zero chance could still
  // succeed.
  if (chance < 1) return;
  if (engine().random().Range(0, 100) > chance) return;
  // The target's resistance may still refuse it.
  if (auto* status = target.GetComponent<StatusC>())
    status->ApplyAbnormalStat(static_cast<int>(inflictStatus), statusDuration);
}
