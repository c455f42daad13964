// Math: vectors, quaternions, colours, rects and scalar helpers; y up, z forward, x right.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>

namespace st {

namespace mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// 0 when a == b, so a degenerate range never divides by zero.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

// 1 for zero as well, so it can be used as a multiplier without losing the value.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// t wrapped into [0, length]; negative t wraps from the top.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Shortest signed difference from current to target, in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

// Critically damped spring towards target; currentVelocity carries state between calls.
// smoothTime is roughly the time to reach the target; speed is capped at maxSpeed.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);

}  // namespace mathf

struct Vec2 {
  float x = 0, y = 0;

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }

  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  friend constexpr bool operator==(Vec2, Vec2) = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
constexpr Vec2 operator+(Vec2 v) { return v; }
constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }

  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator+(Vec3 v) { return v; }
constexpr Vec3 operator*(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr Vec3 operator/(Vec3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Vectors shorter than this count as zero for normalising and angles.
inline constexpr float kMinVectorLength = 1e-5f;

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The determinant formula; in this left-handed frame Cross(Right, Up) == Forward.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float SqrLength(Vec2 v) { return Dot(v, v); }
constexpr float SqrLength(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(SqrLength(v)); }
inline float Length(Vec3 v) { return std::sqrt(SqrLength(v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }

inline Vec2 Normalized(Vec2 v) {
  float len = Length(v);
  return len < kMinVectorLength ? Vec2{} : v / len;
}
inline Vec3 Normalized(Vec3 v) {
  float len = Length(v);
  return len < kMinVectorLength ? Vec3{} : v / len;
}

constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 diff = target - current;
  float dist = Length(diff);
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + diff * (maxDelta / dist);
}
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 diff = target - current;
  float dist = Length(diff);
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + diff * (maxDelta / dist);
}

constexpr Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
constexpr Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
constexpr Vec3 Min(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vec3 Max(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// True when the vectors are within eps of each other (Euclidean distance).
constexpr bool Approximately(Vec2 a, Vec2 b, float eps = 1e-5f) {
  return SqrLength(a - b) <= eps * eps;
}
constexpr bool Approximately(Vec3 a, Vec3 b, float eps = 1e-5f) {
  return SqrLength(a - b) <= eps * eps;
}

// Unsigned angle in degrees in [0, 180]; 0 when either vector is near zero.
float Angle(Vec3 from, Vec3 to);

// Angle(from, to) signed by the side of axis that Cross(from, to) lies on:
// SignedAngle(Forward, Right, Up) is +90, matching a positive yaw.
inline float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vec3 Project(Vec3 v, Vec3 onNormal) {
  float sqr = SqrLength(onNormal);
  if (sqr < kMinVectorLength * kMinVectorLength) return {};
  return onNormal * (Dot(v, onNormal) / sqr);
}

inline Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

// planeNormal must be unit length.
constexpr Vec3 Reflect(Vec3 direction, Vec3 planeNormal) {
  return direction - planeNormal * (2.0f * Dot(direction, planeNormal));
}

inline Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float sqr = SqrLength(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

// A rotation; unit length unless built by hand. v' = q v q* with q = (axis sin(a/2), cos(a/2)).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Rotation by degrees about axis (normalised here); a zero axis gives identity.
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Yaw(y) * Pitch(x) * Roll(z): roll is applied first, then pitch, then yaw.
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Maps +z to forward with +y as near up as possible; zero forward gives identity.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // Shortest rotation taking the direction of from to the direction of to.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  // Exact, component by component (q and -q are the same rotation but not equal here).
  friend constexpr bool operator==(Quat, Quat) = default;
};

// (a * b) rotates by b first, then by a.
constexpr Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = 2.0f * Cross(u, v);
  return v + q.w * t + Cross(u, t);
}

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// q must be non-zero.
constexpr Quat Inverse(Quat q) {
  float n = Dot(q, q);
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// A zero quaternion gives identity.
inline Quat Normalized(Quat q) {
  float len = std::sqrt(Dot(q, q));
  if (len < kMinVectorLength) return Quat::Identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// Degrees about x, y, z, each in [0, 360), such that Quat::Euler of them gives q.
// At pitch +-90 yaw and roll turn about the same axis; roll is then 0.
Vec3 EulerAngles(Quat q);

// Angle in degrees, in [0, 180], of the rotation taking a to b.
float Angle(Quat a, Quat b);

// Both interpolate the shorter way round, with t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat Lerp(Quat a, Quat b, float t);

// Turns from towards to by at most maxDegrees, without overshooting.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color Lerp(Color a, Color b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Axis-aligned; (x, y) is the minimum corner, width and height are non-negative.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Inclusive at the minimum edges, exclusive at the maximum edges.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }
  // Whether the two share some area; rectangles that only touch at an edge do not.
  constexpr bool Overlaps(Rect other) const {
    return x < other.xMax() && other.x < xMax() && y < other.yMax() && other.y < yMax();
  }

  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace st
