// PhysicsWorld: the scene's colliders and bodies in Bullet; steps them in the fixed step and
// reports trigger and contact events to the components of the objects involved.
#pragma once

namespace st {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}

  // One fixed step of `dt` seconds.
  void Step(float dt);

 private:
  Engine& engine_;
};

}  // namespace st
