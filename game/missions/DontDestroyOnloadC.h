// DontDestroyOnloadC: keeps its object (its root) across scene loads from its creation on.
#pragma once

#include "host/reflect/Fields.h"

class DontDestroyOnloadC : public st::Component {
 public:
  ST_COMPONENT(DontDestroyOnloadC)
  static void Describe(st::Fields<DontDestroyOnloadC>&) {}
  void Awake() override;
};
