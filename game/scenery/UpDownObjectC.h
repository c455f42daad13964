// UpDownObjectC: moves an object along its own axes and reverses every `duration` seconds.
#pragma once

#include "host/reflect/Fields.h"

class UpDownObjectC : public st::Component {
 public:
  ST_COMPONENT(UpDownObjectC)
  static void Describe(st::Fields<UpDownObjectC>& f);

  float moveX = 0;  // units per second along the object's own axes
  float moveY = 5;
  float moveZ = 0;
  float wait = 0;      // seconds since the last reversal
  float duration = 1;  // seconds between reversals

  void Update() override;
};
