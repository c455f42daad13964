// CapsuleCast: exact sweeps and separations of a moving capsule against capsules, spheres and
// boxes that share an axis with it, the shapes a character controller meets most.
#pragma once

#include <optional>

#include "host/core/Math.h"

namespace st {

// A capsule: the points within `radius` of the segment from `a` to `b` (a sphere when a == b).
struct CapsuleShape {
  Vec3 a, b;
  float radius = 0;
};

// A box: `center`, three unit axes and the half extent along each.
struct BoxShape {
  Vec3 center;
  Vec3 axes[3];
  Vec3 half;
};

// How a capsule stands against a shape: `distance` between the surfaces (negative inside),
// `normal` from the shape towards the capsule, `point` on the shape's surface.
struct Separation {
  float distance = 0;
  Vec3 normal{0, 1, 0};
  Vec3 point;
};

// Where a sweep first touches: at `t` metres along the unit direction, and how it stands there.
struct CastHit {
  float t = 0;
  Separation contact;
};

Separation SeparationOf(const CapsuleShape& mover, const CapsuleShape& other);
Separation SeparationOf(const CapsuleShape& mover, const BoxShape& box);

// Sweeps `mover` from where it is along unit `direction` for at most `length` metres. A mover
// that already touches or overlaps the shape gives t = 0.
std::optional<CastHit> Cast(const CapsuleShape& mover, Vec3 direction, float length,
                            const CapsuleShape& other);
// Only for a box with an axis parallel to the mover's segment (see SharesAnAxis); a sphere
// shares every axis.
std::optional<CastHit> Cast(const CapsuleShape& mover, Vec3 direction, float length,
                            const BoxShape& box);
bool SharesAnAxis(const CapsuleShape& mover, const BoxShape& box);
// When the whole sweep stays over one face of such a box, the capsule's segment outside it
// (a walker over the ground), every contact the sweep can make is on that face: its normal.
std::optional<Vec3> FaceUnderSweep(const CapsuleShape& mover, Vec3 direction, float length,
                                   const BoxShape& box);

// The normal of the box face the point lies on; on an edge or a corner, of the face among those
// that meet there that faces most upwards: the surface a foot on that point stands on.
Vec3 FaceNormalAt(const BoxShape& box, Vec3 point);

}  // namespace st
