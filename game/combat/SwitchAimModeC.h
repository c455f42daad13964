// SwitchAimModeC: the aim-mode switch beside the attack controller: key "p" toggles between
// aiming along the camera and aiming at the point under the screen centre, and sets the follow
// camera's look-at height and lock-on to match.
#pragma once

#include "host/reflect/Fields.h"

class SwitchAimModeC : public st::Component {
 public:
  ST_COMPONENT(SwitchAimModeC)
  static void Describe(st::Fields<SwitchAimModeC>& f);

  float targetHeightNormal = 1.6f;   // the follow camera's look-at height aiming along the camera
  float targetHeightRayCast = 1.2f;  // and aiming at the screen centre

  void SwitchMode();
  void Update() override;

 private:
  bool reported_ = false;  // a missing attack controller or camera was logged
};
