// Rigidbody: puts its object under the physics simulation.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class Rigidbody : public Component {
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
        .Field("angularVelocity", &Rigidbody::angularVelocity);
  }

  float mass = 1;            // kg
  bool isKinematic = false;  // moved by its transform only, not by forces
  bool useGravity = true;
  bool freezeRotation = false;
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second about each world axis
};

}  // namespace st
