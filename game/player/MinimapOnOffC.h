// MinimapOnOffC: switches the minimap camera object on and off with the "m" key.
#pragma once

#include "host/reflect/Fields.h"

class MinimapOnOffC : public st::Component {
 public:
  ST_COMPONENT(MinimapOnOffC)
  static void Describe(st::Fields<MinimapOnOffC>& f);

  st::Ref<st::SceneObject> minimapCam;  // carries MinimapCameraC; lives apart from this object

  // Active becomes inactive and inactive becomes active.
  void OnOffCamera();

  void Update() override;
};
