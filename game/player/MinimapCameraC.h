// MinimapCameraC: keeps the top-down minimap camera above its target at its own height.
#pragma once

#include "host/reflect/Fields.h"

class MinimapCameraC : public st::Component {
 public:
  ST_COMPONENT(MinimapCameraC)
  static void Describe(st::Fields<MinimapCameraC>& f);

  st::Ref<st::Transform> target;  // followed in x and z

  // Takes the object tagged "Player" as the target when none is set.
  void FindTarget();

  void Update() override;
};
