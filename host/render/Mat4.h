// Mat4: the 4x4 matrices the renderer hands to OpenGL (column-major, as GL reads them).
#pragma once

#include "host/core/Math.h"

namespace st {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  // Scales, then rotates, then moves: the matrix of an object placed in the world.
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // World to the view of an unscaled viewer at `position` turned by `rotation`, in OpenGL's
  // frame: the viewer's forward (+z in the world's left-handed frame) becomes -z.
  static Mat4 View(Vec3 position, Quat rotation);
  // OpenGL's perspective projection: view space (looking down -z) to clip space.
  static Mat4 Perspective(float fieldOfViewDegrees, float aspect, float near, float far);
  // OpenGL's orthographic projection of the box of half sizes `halfWidth` by `halfHeight`
  // between `near` and `far` in front of the viewer.
  static Mat4 Orthographic(float halfWidth, float halfHeight, float near, float far);
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace st
