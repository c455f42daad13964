#include "host/physics/CapsuleCast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace st {

namespace {

// A sweep is a ray from the origin through the Minkowski difference of the two shapes, rounded
// by the radii: the capsule's segment against the other segment gives a parallelogram, against
// a box of the same axis a box made longer along it. The ray meets a rounded shape first on one
// of its convex pieces (slabs, edge cylinders, corner spheres), so the first hit is the nearest
// of those pieces' first hits. How the two stand there is then measured exactly.

constexpr float kNone = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-5f;  // 1 - |cos| below which two directions count as parallel

// First t >= 0 at which the ray o + t d (d unit) enters the sphere; kNone if never.
float RaySphere(Vec3 o, Vec3 d, Vec3 center, float radius) {
  Vec3 m = o - center;
  float b = Dot(m, d);
  float c = Dot(m, m) - radius * radius;
  if (c > 0 && b > 0) return kNone;
  float disc = b * b - c;
  if (disc < 0) return kNone;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// The same for the capsule around the segment p..q.
float RayCapsule(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float radius) {
  Vec3 axis = q - p;
  float dd = Dot(axis, axis);
  float best = std::min(RaySphere(o, d, p, radius), RaySphere(o, d, q, radius));
  if (dd < 1e-12f) return best;
  Vec3 m = o - p;
  float md = Dot(m, axis), nd = Dot(d, axis), mn = Dot(m, d);
  float a = dd - nd * nd;  // dd times the squared sine between the ray and the axis
  if (a <= 1e-9f * dd) return best;
  float b = dd * mn - nd * md;
  float c = dd * (Dot(m, m) - radius * radius) - md * md;
  float disc = b * b - a * c;
  if (disc < 0) return best;
  float t = (-b - std::sqrt(disc)) / a;
  float along = md + t * nd;  // times dd
  if (t >= 0 && along >= 0 && along <= dd) best = std::min(best, t);
  return best;
}

// The ray against the parallelogram corner + u e1 + v e2 (u, v in [0, 1]) rounded by radius.
float RayRoundedParallelogram(Vec3 d, Vec3 corner, Vec3 e1, Vec3 e2, float radius) {
  const Vec3 o{};
  float best = std::min({RayCapsule(o, d, corner, corner + e1, radius),
                         RayCapsule(o, d, corner + e2, corner + e1 + e2, radius),
                         RayCapsule(o, d, corner, corner + e2, radius),
                         RayCapsule(o, d, corner + e1, corner + e1 + e2, radius)});
  Vec3 n = Cross(e1, e2);
  float nn = Dot(n, n);
  Vec3 unit = n / std::sqrt(nn);
  float facing = Dot(unit, d);
  if (std::fabs(facing) < 1e-9f) return best;
  for (float side : {1.0f, -1.0f}) {
    float t = (Dot(unit, corner) + side * radius) / facing;
    if (t < 0 || t >= best) continue;
    Vec3 w = d * t - corner;
    float u = Dot(Cross(w, e2), n) / nn, v = Dot(Cross(e1, w), n) / nn;
    if (u >= 0 && u <= 1 && v >= 0 && v <= 1) best = t;
  }
  return best;
}

// The ray o + t d against the box of half extents `half` about the origin rounded by radius.
float RayRoundedBox(Vec3 o, Vec3 d, Vec3 half, float radius, float length) {
  float enter = 0, leave = length;
  for (int i = 0; i < 3; ++i) {
    float reach = half[i] + radius;
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > reach) return kNone;
      continue;
    }
    float t1 = (-reach - o[i]) / d[i], t2 = (reach - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return kNone;
  }
  // Where the ray enters the box grown by the radius: over a face that is the rounded box too;
  // beside an edge or a corner, the rounded box is the capsule around that edge.
  Vec3 p = o + d * enter;
  Vec3 corner;
  int outside = 0, inside = 0;
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] < 0 ? -half[i] : half[i];
    if (std::fabs(p[i]) > half[i]) ++outside;
    else inside = i;
  }
  if (outside <= 1) return enter;
  float best = kNone;
  for (int k = 0; k < 3; ++k) {
    if (outside == 2 && k != inside) continue;
    Vec3 other = corner;
    other[k] = -other[k];
    best = std::min(best, RayCapsule(o, d, corner, other, radius));
  }
  return best;
}

void ClosestOnSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  constexpr float kTiny = 1e-12f;
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
  } else if (a <= kTiny) {
    t = mathf::Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= kTiny) {
      s = mathf::Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kTiny * a * e ? mathf::Clamp01((b * f - c * e) / denom) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Index of the box axis parallel to the segment, or -1; any axis for a sphere.
int SharedAxis(const CapsuleShape& mover, const BoxShape& box) {
  Vec3 segment = mover.b - mover.a;
  float length = Length(segment);
  if (length < 1e-6f) return 1;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(Dot(segment, box.axes[i])) > (1 - kParallel) * length) return i;
  return -1;
}

inline Vec3 ToBox(const BoxShape& box, Vec3 v) {
  return {Dot(v, box.axes[0]), Dot(v, box.axes[1]), Dot(v, box.axes[2])};
}
Vec3 FromBox(const BoxShape& box, Vec3 v) {
  return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

CapsuleShape Moved(const CapsuleShape& c, Vec3 by) { return {c.a + by, c.b + by, c.radius}; }

}  // namespace

Separation SeparationOf(const CapsuleShape& mover, const CapsuleShape& other) {
  Vec3 c1, c2;
  ClosestOnSegments(mover.a, mover.b, other.a, other.b, c1, c2);
  Vec3 between = c1 - c2;
  float length = Length(between);
  Separation s;
  if (length > 1e-7f) {
    s.normal = between / length;
  } else {
    // On the other's axis: out sideways from it.
    Vec3 axis = other.b - other.a;
    s.normal = std::fabs(axis.y) > 0.9f * Length(axis) ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  }
  s.distance = length - mover.radius - other.radius;
  s.point = c2 + s.normal * other.radius;
  return s;
}

Separation SeparationOf(const CapsuleShape& mover, const BoxShape& box) {
  int k = std::max(0, SharedAxis(mover, box));
  Vec3 half = box.half;
  half[k] += 0.5f * Length(mover.b - mover.a);
  Vec3 m = ToBox(box, 0.5f * (mover.a + mover.b) - box.center);
  Vec3 nearest{mathf::Clamp(m.x, -half.x, half.x), mathf::Clamp(m.y, -half.y, half.y),
               mathf::Clamp(m.z, -half.z, half.z)};
  Vec3 out = m - nearest;
  float length = Length(out);
  Vec3 normal;
  Separation s;
  if (length > 1e-7f) {
    normal = out / length;
    s.distance = length - mover.radius;
  } else {
    // Inside: out through the nearest face.
    int j = 0;
    for (int i = 1; i < 3; ++i)
      if (half[i] - std::fabs(m[i]) < half[j] - std::fabs(m[j])) j = i;
    normal[j] = m[j] < 0 ? -1.0f : 1.0f;
    nearest[j] = normal[j] * half[j];
    s.distance = -(half[j] - std::fabs(m[j])) - mover.radius;
  }
  nearest[k] = mathf::Clamp(nearest[k], -box.half[k], box.half[k]);
  s.normal = FromBox(box, normal);
  s.point = box.center + FromBox(box, nearest);
  return s;
}

std::optional<CastHit> Cast(const CapsuleShape& mover, Vec3 direction, float length,
                            const CapsuleShape& other) {
  Separation start = SeparationOf(mover, other);
  if (start.distance <= 0) return CastHit{0, start};
  // A sweep closes the gap by no more than its length; the millimetre is far above rounding.
  if (start.distance > length + 1e-3f) return std::nullopt;
  float radius = mover.radius + other.radius;
  Vec3 corner = other.a - mover.a, e1 = other.b - other.a, e2 = mover.a - mover.b;
  float t;
  float l1 = Length(e1), l2 = Length(e2);
  if (Length(Cross(e1, e2)) <= kParallel * l1 * l2 + 1e-9f) {
    // Parallel segments (or a sphere): the difference is a segment along their line.
    Vec3 line = l1 >= l2 ? e1 : e2;
    Vec3 unit = Length(line) > 0 ? Normalized(line) : Vec3{};
    float s1 = Dot(e1, unit), s2 = Dot(e2, unit);
    Vec3 from = corner + unit * (std::min(0.0f, s1) + std::min(0.0f, s2));
    Vec3 to = corner + unit * (std::max(0.0f, s1) + std::max(0.0f, s2));
    t = RayCapsule({}, direction, from, to, radius);
  } else {
    t = RayRoundedParallelogram(direction, corner, e1, e2, radius);
  }
  if (!(t <= length)) return std::nullopt;
  return CastHit{t, SeparationOf(Moved(mover, direction * t), other)};
}

bool SharesAnAxis(const CapsuleShape& mover, const BoxShape& box) {
  return SharedAxis(mover, box) >= 0;
}

std::optional<CastHit> Cast(const CapsuleShape& mover, Vec3 direction, float length,
                            const BoxShape& box) {
  Separation start = SeparationOf(mover, box);
  if (start.distance <= 0) return CastHit{0, start};
  int k = std::max(0, SharedAxis(mover, box));
  Vec3 half = box.half;
  half[k] += 0.5f * Length(mover.b - mover.a);
  Vec3 origin = ToBox(box, 0.5f * (mover.a + mover.b) - box.center);
  float t = RayRoundedBox(origin, ToBox(box, direction), half, mover.radius, length);
  if (!(t <= length)) return std::nullopt;
  return CastHit{t, SeparationOf(Moved(mover, direction * t), box)};
}

std::optional<Vec3> FaceUnderSweep(const CapsuleShape& mover, Vec3 direction, float length,
                                   const BoxShape& box) {
  constexpr float kClear = 1e-3f;  // metres inside the face's edges and off its plane
  int k = SharedAxis(mover, box);
  if (k < 0) return std::nullopt;
  Vec3 half = box.half;
  half[k] += 0.5f * Length(mover.b - mover.a);
  Vec3 middle = 0.5f * (mover.a + mover.b);
  Vec3 from = ToBox(box, middle - box.center);
  Vec3 to = ToBox(box, middle + direction * length - box.center);
  float side = from[k] < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 3; ++i) {
    bool clear = i == k ? std::min(side * from[i], side * to[i]) > half[i] + kClear
                        : std::max(std::fabs(from[i]), std::fabs(to[i])) < half[i] - kClear;
    if (!clear) return std::nullopt;
  }
  return box.axes[k] * side;
}

Vec3 FaceNormalAt(const BoxShape& box, Vec3 point) {
  Vec3 p = ToBox(box, point - box.center);
  constexpr float kOnFace = 2e-3f;  // metres
  Vec3 best;
  float bestUp = -kNone;
  int deepest = 0;
  for (int i = 0; i < 3; ++i) {
    float ratio = std::fabs(p[i]) / std::max(box.half[i], 1e-6f);
    if (ratio > std::fabs(p[deepest]) / std::max(box.half[deepest], 1e-6f)) deepest = i;
    if (std::fabs(p[i]) < box.half[i] - kOnFace) continue;
    Vec3 normal = box.axes[i] * (p[i] < 0 ? -1.0f : 1.0f);
    if (normal.y > bestUp) bestUp = normal.y, best = normal;
  }
  if (bestUp > -kNone) return best;
  return box.axes[deepest] * (p[deepest] < 0 ? -1.0f : 1.0f);
}

}  // namespace st
