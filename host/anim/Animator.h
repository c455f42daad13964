// Animator: drives its object's animation from an animator controller's states.
#pragma once

#include "host/anim/AnimatorController.h"
#include "host/reflect/Fields.h"

namespace st {

class Animator : public Component {
 public:
  ST_COMPONENT(Animator)
  static void Describe(Fields<Animator>& f) { f.Field("controller", &Animator::controller); }

  Asset<AnimatorController> controller;  // none: the animator does nothing
};

}  // namespace st
