// Collider: the abstract base of every shape that takes part in collisions and triggers. An
// enabled collider on an active object is in the physics world; one without a Rigidbody on its
// object or above it is static level geometry that follows its transform.
#pragma once

#include <cstdint>

#include "host/reflect/Fields.h"

namespace st {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  // Not creatable from scene files; the name is for messages about Ref<Collider> fields.
  static constexpr std::string_view kTypeName = "Collider";

  template <typename T>
  static void Describe(Fields<T>& f) {
    f.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
  }

  ~Collider() override;

  Vec3 center;             // in the object's local space
  bool isTrigger = false;  // reports overlaps instead of blocking

  // Whether it takes part in collisions now (enabled, on an active object).
  bool inWorld() const { return world_ != nullptr; }
  // The body this collider moves with: the nearest Rigidbody on its object or above it.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while the collider is in the world
  void* entry_ = nullptr;          // the world's record of it
  uint64_t id_ = 0;                // given by the world once; orders events and names ignored pairs
};

}  // namespace st
