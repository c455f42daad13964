// HideControlsWhileShown: puts the touch controls away while one of the level's screens is up
// (the mission, the result, the pause), so their pads neither cover the screen's buttons nor take
// its taps; a squarer screen brings the pads in under the outer buttons.
#pragma once

#include <vector>

#include "host/input/TouchControls.h"
#include "host/reflect/Fields.h"

class HideControlsWhileShown : public st::Component {
 public:
  ST_COMPONENT(HideControlsWhileShown)
  static void Describe(st::Fields<HideControlsWhileShown>& f);

  st::Ref<st::TouchControls> controls;
  std::vector<st::Ref<st::SceneObject>> screens;

  void LateUpdate() override;
};
