// GainEXPC: on a death body, gives the player experience once, where and when a character dies.
#pragma once

#include <cstdint>

#include "host/reflect/Fields.h"

class GainEXPC : public st::Component {
 public:
  ST_COMPONENT(GainEXPC)
  static void Describe(st::Fields<GainEXPC>& f);

  int32_t expGain = 20;
  st::Ref<st::SceneObject> player;  // the object tagged "Player" when not set

  void Start() override;
};
