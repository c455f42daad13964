// CharacterController: a capsule moved by game code that slides along walls and climbs steps
// and slopes instead of being pushed by forces.
#pragma once

#include <vector>

#include "host/physics/Collider.h"
#include "host/physics/ControllerHit.h"

namespace st {

// Bits of CharacterController::collisionFlags.
enum CollisionFlags : int {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

// A Collider, so triggers it enters are told of it like of any other shape.
class CharacterController final : public Collider {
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
  float skinWidth = 0.08f;  // surfaces this close ahead of a move count as touched

  // What the last move touched (CollisionFlags bits); run-time state, not read from scenes.
  int collisionFlags = kCollidedNone;
  bool isGrounded() const { return (collisionFlags & kCollidedBelow) != 0; }
  // The last move's actual displacement over the frame (or fixed step) time.
  Vec3 velocity;

  // Moves by `offset` (world metres), sliding along what it meets; moves the object's
  // transform. Tells the object's components of every contact before it returns. Returns the
  // CollisionFlags bits of the move. A controller that is not in the world does not move.
  int Move(Vec3 offset);
  // Moves at `speed` (metres per second; y is ignored) for this frame's time, with gravity
  // applied here. Returns whether it ended on the ground.
  bool SimpleMove(Vec3 speed);

 private:
  float fallSpeed_ = 0;              // metres per second downwards, for SimpleMove
  std::vector<ControllerHit> hits_;  // contacts of the move in progress
};

}  // namespace st
