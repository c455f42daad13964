// SpawnPetC: rides the damage carrier of a pet-summoning skill. When the carrier appears it
// replaces the caster's pet with a new one, tells the pet its master, and removes the carrier.
#pragma once

#include "host/reflect/Fields.h"

class SpawnPetC : public st::Component {
 public:
  ST_COMPONENT(SpawnPetC)
  static void Describe(st::Fields<SpawnPetC>& f);

  st::Template petPrefab;  // carries an AIfriendC
  float additionY = 0.3f;  // units above the carrier where the pet appears

  void Start() override;
};
