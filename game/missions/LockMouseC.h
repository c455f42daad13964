// LockMouseC: frees the cursor when its scene starts, so a menu after a level can be clicked.
#pragma once

#include "host/reflect/Fields.h"

class LockMouseC : public st::Component {
 public:
  ST_COMPONENT(LockMouseC)
  static void Describe(st::Fields<LockMouseC>&) {}
  void Start() override;
};
