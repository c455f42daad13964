// The look and sound of the creature's run in a small scene: footsteps every stride while it
// walks and none while it stands, a smashed prop bursting into its template's pieces and sound
// with its own meshes gone, a prop without a burst left as it was, and the score popup riding
// above the creature.
#include <gtest/gtest.h>

#include "host/audio/AudioDevice.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/TestMover.h"

namespace {

constexpr float kFrame = 1.0f / 50;

class EffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!st::Types().Find("TestMover")) st::Types().Register<TestMover>();
  }
  void SetUp() override {
    st::ClassStates().ResetAll();
    ASSERT_NO_FATAL_FAILURE(st::coretest::MustLoad(engine_, st::coretest::SceneFixture("effects_smash.json")));
  }
  void TearDown() override { st::ClassStates().ResetAll(); }
  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames)
      engine_.Frame(kFrame);
  }
  int Heard(const std::string& clip) {
    int count = 0;
    for (const st::PlayedSound& sound : engine_.audio().played()) count += sound.clip == clip;
    return count;
  }

  st::Engine engine_{st::coretest::ContentOptions()};
};

TEST_F(EffectsTest, AStepSoundsEveryStrideWhileTheCreatureWalksAndNoneWhileItStands) {
  Run(0.5f);  // settle on the floor, standing
  EXPECT_EQ(Heard("sounds/step"), 0);
  engine_.input().SetStickAxis("Vertical", 1);  // 6 m a second along z, away from the props
  Run(2);
  // 12 m of 2 m strides; the first step comes after half a stride.
  EXPECT_NEAR(Heard("sounds/step"), 6, 1);
  const st::PlayedSound& last = engine_.audio().played().back();
  EXPECT_NEAR(last.volume, 0.5f, 1e-4);  // half of the speed that is at full volume
  engine_.input().SetStickAxis("Vertical", 0);
  const int walked = Heard("sounds/step");
  Run(1);
  EXPECT_EQ(Heard("sounds/step"), walked);
}

TEST_F(EffectsTest, ASmashedPropBurstsIntoItsTemplateAndItsMeshesGo) {
  engine_.input().SetStickAxis("Horizontal", 1);  // towards the fence, then the barrel
  Run(1.5f);
  st::SceneObject* fence = engine_.FindByPath("Fence");
  ASSERT_NE(fence, nullptr) << "smashed props stay for two seconds";
  EXPECT_TRUE(fence->CompareTag("temp"));
  EXPECT_FALSE(fence->GetComponent<st::MeshRenderer>()->enabled());
  EXPECT_FALSE(engine_.FindByPath("Fence/Rail")->GetComponent<st::MeshRenderer>()->enabled());
  st::SceneObject* burst = engine_.FindByPath("Burst");
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(Heard("sounds/barrel_clang"), 1);
  EXPECT_GT(burst->GetComponent<st::ParticleSystem>()->particleCount(), 0u);

  // The barrel has no burst: it is knocked away in plain sight.
  Run(1);
  st::SceneObject* barrel = engine_.FindByPath("Barrel");
  ASSERT_NE(barrel, nullptr);
  EXPECT_TRUE(barrel->CompareTag("temp"));
  EXPECT_TRUE(barrel->GetComponent<st::MeshRenderer>()->enabled());
  EXPECT_EQ(Heard("sounds/barrel_clang"), 1);
  EXPECT_EQ(Heard("sounds/wood_crash"), 2);
}

TEST_F(EffectsTest, TheScorePopupRidesAboveTheCreature) {
  engine_.input().SetStickAxis("Horizontal", 1);
  Run(1.5f);
  st::SceneObject* popup = engine_.FindByPath("Popup");
  ASSERT_NE(popup, nullptr);
  popup->SetActive(true);  // the fixture's popup is otherwise a bare clone
  Run(0.2f);
  const st::Vec3 creature = engine_.FindByPath("Creature")->transform().position();
  EXPECT_TRUE(st::VecNear(popup->transform().position(), creature + st::Vec3{0, 4, 0}));
}

}  // namespace
