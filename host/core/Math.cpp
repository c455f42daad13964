#include "host/core/Math.h"

namespace st {

namespace mathf {

// The usual game formulation: an exact critically damped spring with the
// exponential replaced by a cheap Taylor-fitted approximation.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // The approximation can step past the target on large steps; stop there instead.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace mathf

namespace {

// Degrees wrapped into [0, 360); float rounding may not land on 360 itself.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  // Adding 0 turns -0 into 0, so angles never print as "-0".
  float result = static_cast<float>(wrapped) + 0.0f;
  return result >= 360.0f ? 0.0f : result;
}

// Rotation whose matrix has columns right, up, forward (an orthonormal basis).
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
  float trace = r.x + u.y + f.z;
  Quat q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Normalized(q);
}

}  // namespace

float Angle(Vec3 from, Vec3 to) {
  if (Length(from) < kMinVectorLength || Length(to) < kMinVectorLength) return 0.0f;
  // atan2 stays accurate near 0 and 180 degrees, where acos of the dot does not.
  return std::atan2(Length(Cross(from, to)), Dot(from, to)) * mathf::kRad2Deg;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Normalized(axis);
  if (n == Vec3::Zero()) return Identity();
  float half = degrees * mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), multiplied out with the
// products in the same order, so it gives the same bits without normalising the axes.
Quat Quat::Euler(float x, float y, float z) {
  float hx = x * mathf::kDeg2Rad * 0.5f, hy = y * mathf::kDeg2Rad * 0.5f,
        hz = z * mathf::kDeg2Rad * 0.5f;
  float sx = std::sin(hx), cx = std::cos(hx);
  float sy = std::sin(hy), cy = std::cos(hy);
  float sz = std::sin(hz), cz = std::cos(hz);
  float yxW = cy * cx, yxX = cy * sx, yxY = sy * cx, yxZ = -(sy * sx);
  return {yxX * cz + yxY * sz, yxY * cz - yxX * sz, yxW * sz + yxZ * cz, yxW * cz - yxZ * sz};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  if (f == Vec3::Zero()) return Identity();
  Vec3 r = Normalized(Cross(up, f));
  // up parallel to forward (or zero) leaves no roll to keep: take the shortest turn.
  if (r == Vec3::Zero()) return FromToRotation(Vec3::Forward(), f);
  return FromBasis(r, Cross(f, r), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = Normalized(from);
  Vec3 b = Normalized(to);
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
  float d = Dot(a, b);
  if (d < -0.999999f) {
    // Opposite: any axis perpendicular to from will do.
    Vec3 axis = Cross(Vec3::Right(), a);
    if (SqrLength(axis) < 1e-6f) axis = Cross(Vec3::Up(), a);
    axis = Normalized(axis);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vec3 c = Cross(a, b);
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
  return Normalized(Quat{c.x, c.y, c.z, 1.0f + d});
}

Vec3 EulerAngles(Quat q) {
  // Double precision keeps the decomposition accurate close to the pole.
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0.0) return {};
  x /= n, y /= n, z /= n, w /= n;

  // Entries of the rotation matrix Ry(yaw) Rx(pitch) Rz(roll).
  double m02 = 2.0 * (x * z + w * y);
  double m22 = 1.0 - 2.0 * (x * x + y * y);
  double m12 = 2.0 * (y * z - w * x);
  double m10 = 2.0 * (x * y + w * z);
  double m11 = 1.0 - 2.0 * (x * x + z * z);
  double m00 = 1.0 - 2.0 * (y * y + z * z);
  double m20 = 2.0 * (x * z - w * y);

  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  double cosPitch = std::hypot(m02, m22);
  double pitch = std::atan2(-m12, cosPitch);
  double yaw, roll;
  if (cosPitch < 1e-6) {
    roll = 0.0;
    yaw = std::atan2(-m20, m00);
  } else {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  }
  return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

float Angle(Quat a, Quat b) {
  Quat d = Inverse(a) * b;
  float vectorPart = Length(Vec3{d.x, d.y, d.z});
  return 2.0f * std::atan2(vectorPart, std::fabs(d.w)) * mathf::kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal: the sine below vanishes, and a straight blend is as good.
  if (d > 0.9995f) {
    return Normalized(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(std::min(d, 1.0f));
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

Quat Lerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Normalized(Quat{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                         a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace st
