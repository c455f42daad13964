/*
 * Copies damage and side from the master's carrier into this object's own, at Start or at the
 * carrier's first hit, whichever comes first.
 */
#include "game/combat/BulletChildGetDamageC.h"

#include "game/combat/BulletStatusC.h"
#include "host/core/Engine.h"

void BulletChildGetDamageC::Describe(st::Fields<BulletChildGetDamageC>& f) {
  f.Field("master", &BulletChildGetDamageC::master);
}

void BulletChildGetDamageC::TakeMasterDamage() {
  if (taken_) return;
  // Raised before the checks, so a missing carrier is logged once and not tried again.
  taken_ = true;
  auto* own = GetComponent<BulletStatusC>();
  auto* parent = master ? master->GetComponent<BulletStatusC>() : nullptr;
  if (!own || !parent) {
    engine().log().Write("BulletChildGetDamageC on " + object().path() +
                         " needs a BulletStatusC of its own and one on its master");
    return;
  }
  own->totalDamage = parent->totalDamage;
  own->shooterTag = parent->shooterTag;
}
