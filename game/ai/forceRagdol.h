// forceRagdol: a dead body that collapses as a ragdoll. Its rigid bodies are held still until it
// starts, then fall; the pelvis gets a push and a spin, the mission's completed flag goes up, and
// the body is gone three seconds later.
#pragma once

#include <vector>

#include "host/reflect/Fields.h"

namespace st {
class Collider;
class Rigidbody;
}  // namespace st

class forceRagdol : public st::Component {
 public:
  ST_COMPONENT(forceRagdol)
  static void Describe(st::Fields<forceRagdol>& f);

  st::Ref<st::SceneObject> pelvis;  // the part that takes the push
  std::vector<st::Ref<st::Collider>> rigColliders;
  std::vector<st::Ref<st::Rigidbody>> rigRigidbodies;

  // The push along the body's facing, newton seconds, and the spin about the world z axis.
  static constexpr float kPush = 1000.0f;
  static constexpr float kSpin = 1000.0f;
  static constexpr float kLifetime = 3.0f;  // seconds

  void Start() override;
  void OnAIDeath();
  st::Routine Ragdoll();
};
