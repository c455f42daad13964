// DamageAreaC: a standing hazard that hurts the player's creature whenever it steps in.
#pragma once

#include <cstdint>

#include "host/reflect/Fields.h"

class DamageAreaC : public st::Component {
 public:
  ST_COMPONENT(DamageAreaC)
  static void Describe(st::Fields<DamageAreaC>& f);

  int32_t damage = 50;  // a physical hit of element Normal, against the creature's defence

  void OnTriggerEnter(st::Collider& other) override;
};
