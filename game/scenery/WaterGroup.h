// WaterGroup: scrolls the texture of the water surfaces below its object, by game time.
#pragma once

#include <string>
#include <vector>

#include "host/reflect/Fields.h"

class WaterGroup : public st::Component {
 public:
  ST_COMPONENT(WaterGroup)
  static void Describe(st::Fields<WaterGroup>& f);

  float waveSpeed = 0;        // texture widths per second along waveDirection
  st::Vec2 waveDirection;     // scroll direction
  std::string nameToFind;     // name of the surfaces to animate
  std::vector<st::Ref<st::SceneObject>> waterWavePlains;  // found when first active

  void Start() override;
  void LateUpdate() override;

 private:
  void Gather(st::SceneObject& object);
};
