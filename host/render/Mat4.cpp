/*
 * Builds the matrices that take points from an object's space to the world, the view and clip
 * space. They multiply column vectors, so in a product a * b the right-hand matrix acts first:
 * projection * view * model.
 */
#include "host/render/Mat4.h"

#include <cmath>

namespace st {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
      out.at(row, column) = sum;
    }
  return out;
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 out;
  // Each column is where the object's own axis lands in the world, stretched by that axis's scale.
  const Vec3 axes[3] = {rotation * Vec3::Right() * scale.x, rotation * Vec3::Up() * scale.y,
                        rotation * Vec3::Forward() * scale.z};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) out.at(row, column) = axes[column][row];
  for (int row = 0; row < 3; ++row) out.at(row, 3) = position[row];
  return out;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  // The rows of the inverse rotation are the viewer's axes; z is negated for OpenGL.
  const Vec3 axes[3] = {rotation * Vec3::Right(), rotation * Vec3::Up(),
                        -(rotation * Vec3::Forward())};
  Mat4 out;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) out.at(row, column) = axes[row][column];
    // Moves the viewer to the origin: unturned at z = -10, it sees the world's origin at view z =
    // -(-1 * -10) = -10, ten ahead.
    out.at(row, 3) = -Dot(axes[row], position);
  }
  return out;
}

Mat4 Mat4::Perspective(float fieldOfViewDegrees, float aspect, float near, float far) {
  const float f = 1.0f / std::tan(fieldOfViewDegrees * mathf::kDeg2Rad / 2);
  Mat4 out;
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  // Maps depth to -1..1 after the division by w: with near 1 and far 3 the entries are -2 and -3,
  // so z = -1 gives -1/1 and z = -3 gives 3/3.
  out.at(2, 2) = (far + near) / (near - far);
  out.at(2, 3) = 2 * far * near / (near - far);
  out.at(3, 2) = -1;
  out.at(3, 3) = 0;
  return out;
}

Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float near, float far) {
  Mat4 out;
  out.at(0, 0) = 1 / halfWidth;
  out.at(1, 1) = 1 / halfHeight;
  out.at(2, 2) = -2 / (far - near);
  out.at(2, 3) = -(far + near) / (far - near);
  return out;
}

}  // namespace st
