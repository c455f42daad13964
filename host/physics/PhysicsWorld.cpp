#include "host/physics/PhysicsWorld.h"

namespace st {

void PhysicsWorld::Step(float dt) {
  (void)engine_;
  (void)dt;
}

}  // namespace st
