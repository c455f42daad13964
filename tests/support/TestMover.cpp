/*
 * Turns the two axes into a heading and a single controller move per frame, and does nothing
 * without a controller.
 */
#include "tests/support/TestMover.h"

#include <cmath>

#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"

void TestMover::Describe(st::Fields<TestMover>& f) {
  f.Field("speed", &TestMover::speed).Field("fallSpeed", &TestMover::fallSpeed);
}

void TestMover::Update() {
  st::CharacterController* controller = object().GetComponent<st::CharacterController>();
  if (!controller) return;
  const float dt = engine().deltaTime();
  const float x = engine().input().GetAxis("Horizontal");
  const float z = engine().input().GetAxis("Vertical");
  // With both axes at 0, atan2 would return 0 and swing the object round to yaw 0.
  if (x != 0 || z != 0) {
    const float yaw = std::atan2(x, z) * 180.0f / 3.14159265f;
    transform().SetRotation(st::Quat::Euler(0, yaw, 0));
  }
  controller->Move(st::Vec3{x * speed * dt, -fallSpeed * dt, z * speed * dt});
}
