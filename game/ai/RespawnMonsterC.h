// RespawnMonsterC: a body that is flung forward when it appears and removed after a delay.
#pragma once

#include "host/reflect/Fields.h"

class RespawnMonsterC : public st::Component {
 public:
  ST_COMPONENT(RespawnMonsterC)
  static void Describe(st::Fields<RespawnMonsterC>& f);

  float delay = 1.0f;  // seconds; the body goes one second after it

  static constexpr float kFling = 1000.0f;  // newton seconds along the body's facing

  void Start() override;
};
