// Animation: plays animation clips on its object.
#pragma once

#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

namespace st {

class Animation : public Component {
 public:
  ST_COMPONENT(Animation)
  static void Describe(Fields<Animation>& f) {
    f.Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically);
  }

  std::vector<Asset<AnimationClip>> clips;
  bool playAutomatically = true;  // starts the first clip when the object starts
};

}  // namespace st
