/*
 * Enters a collider into the physics world when enabled and takes it out when disabled, which must
 * happen before its destruction.
 */
#include "host/physics/Collider.h"

#include <cassert>

#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

namespace st {

Collider::~Collider() {
  assert(!world_ && "a collider was destroyed while still in the physics world");
}

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { engine().physics().Add(*this); }

void Collider::OnDisable() {
  // Null once removed or after the world's destructor unhooked it, so a late call does nothing.
  if (world_) world_->Remove(*this);
}

}  // namespace st
