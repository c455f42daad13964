// Shared by the motor tests: a listener for the motor's messages ("MotorProbe" in the fixture
// scenes), a moving platform ("MotorPlatformMover") and a fixture that loads a scene and runs
// frames of one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/player/CharacterMotorC.h"
#include "host/core/Engine.h"
#include "host/core/Time.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/core/CoreTestSupport.h"

namespace motortest {

class MotorProbe : public st::Component {
 public:
  ST_COMPONENT(MotorProbe)
  static void Describe(st::Fields<MotorProbe>& f) {
    f.Operation("OnFall", &MotorProbe::OnFall)
        .Operation("OnLand", &MotorProbe::OnLand)
        .Operation("OnJump", &MotorProbe::OnJump)
        .Operation("OnExternalVelocity", &MotorProbe::OnExternalVelocity);
  }
  int falls = 0, lands = 0, jumps = 0, externals = 0;
  void OnFall() { ++falls; }
  void OnLand() { ++lands; }
  void OnJump() { ++jumps; }
  void OnExternalVelocity() { ++externals; }
};

// Slides its object at a steady velocity each physics step: a moving platform.
class MotorPlatformMover : public st::Component {
 public:
  ST_COMPONENT(MotorPlatformMover)
  static void Describe(st::Fields<MotorPlatformMover>& f) {
    f.Field("velocity", &MotorPlatformMover::velocity);
  }
  st::Vec3 velocity;
  void FixedUpdate() override {
    transform().SetPosition(transform().position() + velocity * engine().deltaTime());
  }
};

class MotorTest : public ::testing::Test {
 public:
  void SetUp() override {
    st::Types().Register<MotorProbe>();
    st::Types().Register<MotorPlatformMover>();
  }

  void Load(const char* scene) {
    st::coretest::MustLoad(engine, st::coretest::SceneFixture(scene));
    hero = engine.FindByPath("Hero");
    ASSERT_TRUE(hero);
    motor = hero->GetComponent<CharacterMotorC>();
    probe = hero->GetComponent<MotorProbe>();
    ASSERT_TRUE(motor && probe);
  }
  void Step() { engine.Frame(st::Time::kFixedDeltaTime); }
  void Run(float seconds) {
    int frames = static_cast<int>(seconds / st::Time::kFixedDeltaTime + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
  }
  float Height() const { return hero->transform().position().y; }
  float Now() const { return static_cast<float>(engine.time().time); }

  st::Engine engine{st::coretest::ContentOptions()};
  st::SceneObject* hero = nullptr;
  CharacterMotorC* motor = nullptr;
  MotorProbe* probe = nullptr;
};

}  // namespace motortest
