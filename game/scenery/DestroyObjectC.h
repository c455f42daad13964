// DestroyObjectC: removes its object `duration` seconds of game time after it first becomes
// active (short-lived effects and popups).
#pragma once

#include "host/reflect/Fields.h"

class DestroyObjectC : public st::Component {
 public:
  ST_COMPONENT(DestroyObjectC)
  static void Describe(st::Fields<DestroyObjectC>& f);

  float duration = 1.5f;  // seconds

  void Start() override;
};
