// BoxCollider, SphereCollider and CapsuleCollider: the primitive collision shapes.
#pragma once

#include "host/physics/Collider.h"

namespace st {

// Switched on and off with the component's own enabled flag.
class BoxCollider : public Collider {
 public:
  ST_COMPONENT(BoxCollider)
  static void Describe(Fields<BoxCollider>& f) {
    Collider::Describe(f);
    f.Field("size", &BoxCollider::size);
  }

  Vec3 size = Vec3::One();  // full extents in local units
};

class SphereCollider : public Collider {
 public:
  ST_COMPONENT(SphereCollider)
  static void Describe(Fields<SphereCollider>& f) {
    Collider::Describe(f);
    f.Field("radius", &SphereCollider::radius);
  }

  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  ST_COMPONENT(CapsuleCollider)
  static void Describe(Fields<CapsuleCollider>& f) {
    Collider::Describe(f);
    f.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }

  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // the local axis it lies along: 0 X, 1 Y, 2 Z
};

}  // namespace st
