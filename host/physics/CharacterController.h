// CharacterController: a capsule moved by game code that slides along walls and climbs steps
// and slopes instead of being pushed by forces.
#pragma once

#include "host/physics/Collider.h"

namespace st {

// Bits of CharacterController::collisionFlags.
enum CollisionFlags : int {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

// A Collider, so triggers it enters are told of it like of any other shape.
class CharacterController : public Collider {
 public:
  ST_COMPONENT(CharacterController)
  static void Describe(Fields<CharacterController>& f) {
    Collider::Describe(f);
    f.Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth);
  }

  float radius = 0.5f;
  float height = 2;         // end to end, caps included; the capsule stands upright
  float slopeLimit = 45;    // degrees: steeper ground is a wall
  float stepOffset = 0.3f;  // the highest step it climbs without jumping
  float skinWidth = 0.08f;  // contact margin kept around the capsule

  // What the last move touched (CollisionFlags bits); run-time state, not read from scenes.
  int collisionFlags = kCollidedNone;
  bool isGrounded() const { return (collisionFlags & kCollidedBelow) != 0; }
};

}  // namespace st
