// loading: a loading screen that moves on to build index 3 as soon as it shows.
#pragma once

#include "host/reflect/Fields.h"

class loading : public st::Component {
 public:
  ST_COMPONENT(loading)
  static void Describe(st::Fields<loading>&) {}
  void Start() override;
};
