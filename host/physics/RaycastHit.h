// RaycastHit: the first thing a ray or line test met.
#pragma once

#include "host/core/Math.h"

namespace st {

class Collider;
class SceneObject;

struct RaycastHit {
  Vec3 point;           // world space
  Vec3 normal;          // of the surface hit, world space, unit length
  float distance = 0;   // metres from the ray's origin
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
};

}  // namespace st
