// Shared by the physics tests: a component that scene fixtures name ("PhysicsProbe") to walk
// and jump a character controller in the fixed step and to record what it is told, and a
// fixture that loads those scenes into an engine and runs fixed-step frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Time.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/reflect/TypeRegistry.h"

namespace st::physicstest {

class PhysicsProbe : public Component {
 public:
  ST_COMPONENT(PhysicsProbe)
  static void Describe(Fields<PhysicsProbe>& f) {
    f.Field("walk", &PhysicsProbe::walk).Field("jumpSpeed", &PhysicsProbe::jumpSpeed);
  }

  Vec3 walk;            // metres per second, horizontal
  float jumpSpeed = 0;  // metres per second upwards, once at the first step

  float fallSpeed = 0;
  int flagsSeen = 0;       // every flag any move returned
  int hits = 0;
  std::vector<ControllerHit> hitLog;
  float highest = -1e9f;   // of the object's position
  std::vector<std::string> triggers;  // "enter:Other", "exit:Other"

  void FixedUpdate() override {
    auto* controller = GetComponent<CharacterController>();
    if (!controller) return;
    float dt = engine().deltaTime();
    if (jumpSpeed > 0) fallSpeed = -jumpSpeed, jumpSpeed = 0;
    fallSpeed += 9.81f * dt;
    int flags = controller->Move({walk.x * dt, -fallSpeed * dt, walk.z * dt});
    flagsSeen |= flags;
    if ((flags & kCollidedBelow) && fallSpeed > 0) fallSpeed = 0;
    if ((flags & kCollidedAbove) && fallSpeed < 0) fallSpeed = 0;
    highest = std::max(highest, transform().position().y);
  }
  void OnControllerColliderHit(const ControllerHit& hit) override {
    ++hits;
    hitLog.push_back(hit);
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back("enter:" + other.object().name); }
  void OnTriggerExit(Collider& other) override { triggers.push_back("exit:" + other.object().name); }
};

inline std::string Fixture(const char* name) { return std::string(SMASHTOWN_TEST_SCENES) + "/" + name; }

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Types().Register<PhysicsProbe>(); }

  void Load(const char* scene) {
    auto loaded = engine.LoadSceneNow(Fixture(scene));
    ASSERT_TRUE(loaded) << loaded.error();
  }
  // Frames of exactly one fixed step each.
  void Run(float seconds) {
    int frames = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(Time::kFixedDeltaTime);
  }
  SceneObject& Object(const char* path) {
    SceneObject* object = engine.FindByPath(path);
    EXPECT_TRUE(object) << path;
    return *object;
  }
  template <typename C>
  C& Get(const char* path) {
    C* component = Object(path).GetComponent<C>();
    EXPECT_TRUE(component) << path << " has no " << C::kTypeName;
    return *component;
  }
  Vec3 Position(const char* path) { return Object(path).transform().position(); }
  PhysicsWorld& physics() { return engine.physics(); }

  Engine engine;
};

}  // namespace st::physicstest
