/*
 * Does all its work in Start: it reaches the caster through the carrier's shooter, retires the old
 * pet, clones the new one and links pet and caster to each other. Its own object is destroyed on
 * success and failure alike.
 */
#include "game/player/SpawnPetC.h"

#include "game/ai/AIfriendC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void SpawnPetC::Describe(st::Fields<SpawnPetC>& f) {
  f.Field("petPrefab", &SpawnPetC::petPrefab).Field("additionY", &SpawnPetC::additionY);
}

void SpawnPetC::Start() {
  const BulletStatusC* carrier = GetComponent<BulletStatusC>();
  st::SceneObject* caster = carrier ? carrier->shooter.get() : nullptr;
  AttackTriggerC* attack = caster ? caster->GetComponent<AttackTriggerC>() : nullptr;
  if (!attack || !petPrefab) {
    engine().log().Write("SpawnPetC on " + object().path() +
                         " needs a pet template and a shooter with an AttackTriggerC");
    engine().Destroy(object());
    return;
  }
  // A caster has at most one pet.
  if (attack->pet)
    if (auto* old = attack->pet->GetComponent<StatusC>()) old->Death();
  // A carrier at y = 1 with additionY 0.3 puts the pet at y = 1.3, turned the way the caster
  // faces.
  st::SceneObject& pet = engine().Clone(
      petPrefab, transform().position() + st::Vec3{0, additionY, 0}, caster->transform().rotation());
  if (auto* friendAi = pet.GetComponent<AIfriendC>()) friendAi->master = &caster->transform();
  // The next summon finds the pet to retire through this reference.
  attack->pet = &pet;
  engine().Destroy(object());
}
