/*
 * Rolls each entry of the drop table separately when the death body starts, so one death can leave
 * several pickups or none. Both scatter offsets run from 0 to randomPosition, so with a positive
 * setting pickups land on the positive x and z side of the body.
 */
#include "game/combat/DropItemC.h"

#include "host/core/Engine.h"

void DropItemC::ItemDrop::Describe(st::Fields<ItemDrop>& f) {
  f.Field("itemPrefab", &ItemDrop::itemPrefab).Field("dropChance", &ItemDrop::dropChance);
}

void DropItemC::Describe(st::Fields<DropItemC>& f) {
  f.Field("itemDropSetting", &DropItemC::itemDropSetting)
      .Field("randomPosition", &DropItemC::randomPosition)
      .Field("dropUpward", &DropItemC::dropUpward);
}

void DropItemC::Start() {
  st::Random& random = engine().random();
  const st::Vec3 at = transform().position();
  for (const ItemDrop& drop : itemDropSetting) {
    // The roll comes before the template check, so an entry without itemPrefab is logged only when
    // it would have dropped.
    if (random.Range(0, 100) > drop.dropChance) continue;
    if (!drop.itemPrefab) {
      engine().log().Write("DropItemC on " + object().path() + " has an entry without itemPrefab");
      continue;
    }
    const float a = random.Range(0.0f, randomPosition);
    const float b = random.Range(0.0f, randomPosition);
    engine().Clone(drop.itemPrefab, {at.x + a, at.y + dropUpward, at.z + b},
                   drop.itemPrefab->transform().localRotation);
  }
}
