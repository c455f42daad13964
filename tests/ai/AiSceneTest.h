// AiSceneTest: what the creature AI tests share: an engine on the built-in content (clips,
// templates) with one fixture scene loaded, the class-wide game state reset around each test,
// and a frame of an exact binary fraction so game time adds up without rounding.
#pragma once

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace aitest {

inline constexpr float kFrame = 1.0f / 64;

class AiSceneTest : public testing::Test {
 protected:
  explicit AiSceneTest(const char* scene) : scene_(scene) {}

  void SetUp() override {
    st::ClassStates().ResetAll();
    st::coretest::MustLoad(engine, st::coretest::SceneFixture(scene_));
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  st::SceneObject& Object(const char* path) { return *engine.FindByPath(path); }
  template <typename T>
  T& Of(const char* path) {
    return *Object(path).GetComponent<T>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }

  st::Engine engine{st::coretest::ContentOptions()};

 private:
  const char* scene_;
};

}  // namespace aitest
