/*
 * Turns an object into a falling ragdoll and then removes it. Start gathers the colliders and
 * rigid bodies, puts them all on hold and goes straight on to OnAIDeath, which releases the
 * bodies, pushes the pelvis and starts the Ragdoll routine that ends in removal. OnAIDeath relies
 * on the lists that Start fills.
 */
#include "game/ai/forceRagdol.h"

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

void forceRagdol::Describe(st::Fields<forceRagdol>& f) {
  f.Field("pelvis", &forceRagdol::pelvis)
      .Field("rigColliders", &forceRagdol::rigColliders)
      .Field("rigRigidbodies", &forceRagdol::rigRigidbodies)
      .Operation("OnAIDeath", &forceRagdol::OnAIDeath);
}

void forceRagdol::Start() {
  // Emptied first, since the list is a described field and may already hold entries that would
  // then appear twice.
  rigColliders.clear();
  for (st::Collider* collider : object().GetComponentsInChildren<st::Collider>(true))
    rigColliders.emplace_back(collider);
  rigRigidbodies.clear();
  for (st::Rigidbody* body : object().GetComponentsInChildren<st::Rigidbody>(true))
    rigRigidbodies.emplace_back(body);
  for (const st::Ref<st::Rigidbody>& body : rigRigidbodies) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  for (const st::Ref<st::Collider>& collider : rigColliders) collider->SetEnabled(false);
  OnAIDeath();
}

void forceRagdol::OnAIDeath() {
  st::Rigidbody* push = pelvis ? pelvis->GetComponent<st::Rigidbody>() : nullptr;
  // On failure nothing below happens: the bodies stay held, the completed flag is not raised and
  // no removal is scheduled.
  if (!push || rigColliders.empty()) {
    engine().log().Write("forceRagdol on " + object().path() +
                         " needs a pelvis with a Rigidbody and at least one collider");
    return;
  }
  // The bodies were held without gravity while the rig was set up; falling needs it back.
  for (const st::Ref<st::Rigidbody>& body : rigRigidbodies) {
    if (!body) continue;
    body->isKinematic = false;
    body->useGravity = true;
  }
  // Must follow the release above, because a kinematic body does not respond to forces.
  push->AddForce(transform().forward() * kPush, st::ForceMode::Impulse);
  push->AddTorque(st::Vec3{0, 0, kSpin}, st::ForceMode::Impulse);
  gameplay::LevelCompletedTrigger = true;
  StartRoutine(Ragdoll());
}

st::Routine forceRagdol::Ragdoll() {
  // The list cannot be empty here, as OnAIDeath has checked it, but the entry itself may be gone.
  // Only this first collider is switched on again.
  if (st::Collider* body = rigColliders.front().get()) {
    body->SetEnabled(true);
    // The creature wades through the bodies it leaves: a body in its path never stops it.
    if (st::SceneObject* player = engine().FindWithTag("Player"))
      for (st::Collider* own : player->GetComponents<st::Collider>())
        engine().physics().IgnoreCollision(*body, *own);
  }
  co_await st::Seconds{kLifetime};
  engine().Destroy(object());
}
