// Camera: renders the scene from its object's position and rotation.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class Camera : public Component {
 public:
  ST_COMPONENT(Camera)
  static void Describe(Fields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("near", &Camera::near)
        .Field("far", &Camera::far)
        .Field("viewport", &Camera::viewport);
  }

  float fieldOfView = 60;  // degrees, vertical
  float near = 0.3f;       // clipping distances in world units
  float far = 1000;
  Rect viewport = {0, 0, 1, 1};  // the part of the screen drawn to, in fractions of it
};

}  // namespace st
