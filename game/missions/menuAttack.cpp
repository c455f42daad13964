/*
 * Passes trigger contacts tagged "Fence" to Action, which raises the shared flag even without a
 * body.
 */
#include "game/missions/menuAttack.h"

#include "game/missions/gameplay.h"
#include "host/physics/Rigidbody.h"

void menuAttack::OnTriggerEnter(st::Collider& other) {
  if (other.object().CompareTag("Fence")) Action(other);
}

void menuAttack::Action(st::Collider& col) {
  gameplay::Collision_Tri = true;
  if (st::Rigidbody* body = col.attachedRigidbody()) {
    // A kinematic body ignores forces, so this comes before AddForce.
    body->isKinematic = false;
    body->AddForce(transform().forward() * kKnockImpulse, st::ForceMode::Impulse);
  }
}
