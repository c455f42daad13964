// PhysicsWorld: the scene's colliders and bodies in Bullet; steps them in the fixed step,
// reports trigger enter and exit to the components of the objects involved, and answers ray,
// line and sphere queries.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/physics/CapsuleCast.h"
#include "host/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;

namespace st {

class Engine;
class Collider;
class SceneObject;
class Rigidbody;
class CharacterController;

// Whether a query meets trigger colliders.
enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds: colliders and kinematic bodies take their transforms,
  // dynamic bodies move and write theirs back, then trigger exits and enters are reported.
  void Step(float dt);

  // ---- queries (they see moved transforms after the next step; controllers at once) ----
  // With `passThrough`, the ray goes through that object's own colliders (a caster aiming past
  // its own body).
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    QueryTriggers triggers = QueryTriggers::Ignore,
                                    const SceneObject* passThrough = nullptr) const;
  std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider that overlaps the sphere, in the order they entered the world.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  // The same into a caller's buffer (cleared first), so a steady frame need not allocate.
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& found,
                     QueryTriggers triggers = QueryTriggers::Collide) const;
  // What the above finds of the colliders whose own object is tagged `tag`, the others left
  // out: it looks at those colliders only, not at everything near.
  void OverlapSphere(Vec3 center, float radius, std::string_view tag, std::vector<Collider*>& found,
                     QueryTriggers triggers = QueryTriggers::Collide) const;

  // Stops (or restarts) collisions, trigger reports and controller contacts between a and b.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnoring(const Collider& a, const Collider& b) const;

  // ---- for the physics components ----
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  bool IsSleeping(const Rigidbody& body) const;
  size_t bodyCount() const;      // rigid bodies in the world
  size_t colliderCount() const;  // colliders, bodies' parts and triggers included
  // Divides a torque impulse by the body's inertia: the change of angular velocity it makes.
  Vec3 AngularVelocityChange(const Rigidbody& body, Vec3 torqueImpulse) const;

  // A shape near a moving controller, where its transform puts it now (so a platform moved
  // since the last step is met where it is). A sphere is a capsule whose ends coincide; a box
  // none of whose axes is upright is `TiltedBox` and is met through Bullet's convex tests.
  struct Neighbour {
    enum class Kind { Box, Capsule, TiltedBox };
    Kind kind = Kind::Box;
    BoxShape box;          // Box and TiltedBox
    CapsuleShape capsule;  // Capsule
    Collider* collider = nullptr;
    const btCollisionObject* object = nullptr;  // TiltedBox: its Bullet object and shape
    const btCollisionShape* shape = nullptr;
    Vec3 min, max;  // the shape's world bounds, exactly
  };
  // Every shape whose bounds meet the box from `min` to `max` that the controller can touch:
  // not its own object's, no trigger, none it ignores. Bounds of colliders moved since the
  // last step lag behind; callers widen the box by what such a collider may have moved.
  void GatherNeighbours(const CharacterController& controller, Vec3 min, Vec3 max,
                        std::vector<Neighbour>& found) const;
  // The controller's capsule with its centre at `center`.
  CapsuleShape ControllerCapsule(const CharacterController& controller, Vec3 center) const;
  // A capsule against a neighbour: how it stands, and where a sweep along unit `direction`
  // for `length` metres first touches it (t = 0 when it starts touching).
  Separation CapsuleSeparation(const CapsuleShape& capsule, const Neighbour& shape) const;
  std::optional<CastHit> CastCapsule(const CapsuleShape& capsule, Vec3 direction, float length,
                                     const Neighbour& shape) const;
  // Puts the controller's capsule at `center` so queries and other controllers see it there.
  void PlaceController(const CharacterController& controller, Vec3 center);
  // The capsule centre in world space as its transform places it now.
  static Vec3 ControllerCenter(const CharacterController& controller);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace st
