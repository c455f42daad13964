/*
 * Turns pushes on a body into motion. Continuous forces and plain torques add up in the pending
 * sums for the next step, while the other modes change the velocities at once. Both calls do
 * nothing while world_ is null.
 */
#include "host/physics/Rigidbody.h"

#include <cassert>

#include "host/core/Engine.h"
#include "host/core/Time.h"
#include "host/physics/PhysicsWorld.h"

namespace st {

Rigidbody::~Rigidbody() {
  assert(!world_ && "a rigid body was destroyed while still in the physics world");
}

void Rigidbody::OnEnable() { engine().physics().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!world_ || isKinematic) return;
  // Keeps the Impulse division finite when mass is zero or negative: an impulse of 1 then adds
  // 10000 to the velocity.
  float m = mass > 0 ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // pendingForce_ is in newtons, so 3 m/s² on a 2 kg body is stored as 6.
    case ForceMode::Acceleration: pendingForce_ += force * m; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!world_ || isKinematic || freezeRotation) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration:
      // Mass-independent: the angular acceleration over one fixed step.
      angularVelocity += torque * Time::kFixedDeltaTime;
      break;
    case ForceMode::Impulse: angularVelocity += world_->AngularVelocityChange(*this, torque); break;
    case ForceMode::VelocityChange: angularVelocity += torque; break;
  }
}

}  // namespace st
