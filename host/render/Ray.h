// Ray: a half-line from an origin along a unit direction, as cameras cast them into the world.
#pragma once

#include "host/core/Math.h"

namespace st {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace st
