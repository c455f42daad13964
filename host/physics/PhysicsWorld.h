// PhysicsWorld: the scene's colliders and bodies in Bullet; steps them in the fixed step,
// reports trigger enter and exit to the components of the objects involved, and answers ray,
// line and sphere queries.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/Math.h"
#include "host/physics/RaycastHit.h"

namespace st {

class Engine;
class Collider;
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
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider that overlaps the sphere, in the order they entered the world.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  // The same into a caller's buffer (cleared first), so a steady frame need not allocate.
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& found,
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
  // Divides a torque impulse by the body's inertia: the change of angular velocity it makes.
  Vec3 AngularVelocityChange(const Rigidbody& body, Vec3 torqueImpulse) const;

  // What a controller's capsule met when swept from a centre along a path.
  struct SweepHit {
    float distance = 0;  // along the path, metres
    Vec3 point;
    Vec3 normal;
    Collider* collider = nullptr;
  };
  // Sweeps the controller's capsule from `center` by `path`, passing through itself, triggers
  // and ignored colliders.
  std::optional<SweepHit> SweepController(const CharacterController& controller, Vec3 center,
                                          Vec3 path);
  // A ray along `path` that passes through the controller itself, triggers and ignored colliders.
  std::optional<RaycastHit> ControllerRay(const CharacterController& controller, Vec3 origin,
                                          Vec3 path) const;
  // The displacement that takes the capsule at `center` out of what it overlaps.
  Vec3 PenetrationPush(const CharacterController& controller, Vec3 center);
  // Puts the controller's capsule at `center` so queries and other controllers see it there.
  void PlaceController(const CharacterController& controller, Vec3 center);
  // The capsule centre in world space as its transform places it now.
  static Vec3 ControllerCenter(const CharacterController& controller);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace st
