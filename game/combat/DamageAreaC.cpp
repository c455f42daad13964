#include "game/combat/DamageAreaC.h"

#include "game/status/StatusC.h"
#include "host/physics/Collider.h"

void DamageAreaC::Describe(st::Fields<DamageAreaC>& f) {
  f.Field("damage", &DamageAreaC::damage);
}

void DamageAreaC::OnTriggerEnter(st::Collider& other) {
  // The creature's own trigger volume is not its body: one step in is one hit.
  if (other.isTrigger || !other.object().CompareTag("Player")) return;
  if (auto* status = other.object().GetComponent<StatusC>()) status->OnDamage(damage, 0);
}
