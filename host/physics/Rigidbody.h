// Rigidbody: puts its object under the physics simulation. The colliders of the object and of
// its children (down to the next Rigidbody) make up its shape.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class PhysicsWorld;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,           // newtons (newton metres), spread over the next physics step
  Acceleration,    // like Force, but independent of mass
  Impulse,         // newton seconds, applied at once
  VelocityChange,  // like Impulse, but independent of mass
};

class Rigidbody final : public Component {
 public:
  ST_COMPONENT(Rigidbody)
  // The velocities are described too: scene files may give a starting velocity, and probes
  // read the simulated one.
  static void Describe(Fields<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
  }

  ~Rigidbody() override;

  float mass = 1;            // kg
  bool isKinematic = false;  // moved by its transform only, not by forces
  bool useGravity = true;
  bool freezeRotation = false;
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second about each world axis
  float maxAngularVelocity = 7;  // radians per second; keeps hard spins from blowing up

  // Whether the simulation has put it to sleep: it has been at rest for a while (or, kinematic,
  // not moved), costs next to nothing, and wakes when pushed, hit or moved by game code.
  bool IsSleeping() const;

  // Forces have no effect on a kinematic body, nor on one that is not in the world.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // About world axes.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while the body is in the world
  void* entry_ = nullptr;
  Vec3 pendingForce_;   // newtons, applied in the next step
  Vec3 pendingTorque_;  // newton metres, applied in the next step
};

}  // namespace st
