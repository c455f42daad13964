// Particle systems in a scene, moved by the engine loop on game time: bursts fly, fall and rest
// on the ground, streams emit at their rate, particles fade and grow to their end, a frozen game
// holds them, and a shown object plays again.
#include <gtest/gtest.h>

#include "host/render/ParticleSystem.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

constexpr float kFrame = 1.0f / 50;

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("render_particles.json")));
  }
  ParticleSystem& System(const char* path) {
    return *engine_.FindByPath(path)->GetComponent<ParticleSystem>();
  }
  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames)
      engine_.Frame(kFrame);
  }
  // The lowest and highest particle, and the colours and sizes seen.
  struct Seen {
    float lowest = 1e9f, highest = -1e9f, alpha = 0, size = 0;
    size_t count = 0;
  };
  static Seen Look(const ParticleSystem& system) {
    Seen seen;
    system.ForEachParticle([&](Vec3 position, Quat, Vec3 scale, Color color) {
      seen.lowest = std::min(seen.lowest, position.y);
      seen.highest = std::max(seen.highest, position.y);
      seen.alpha = color.a;
      seen.size = scale.x;
      ++seen.count;
    });
    return seen;
  }

  Engine engine_{coretest::ContentOptions()};
};

TEST_F(ParticleSystemTest, ABurstFliesUpFallsAndRestsOnTheGroundUntilItsLifeEnds) {
  engine_.Frame(kFrame);  // first active: the burst is thrown
  ParticleSystem& splinters = System("Splinters");
  EXPECT_EQ(splinters.particleCount(), 30u);
  Run(0.2f);
  EXPECT_GT(Look(splinters).lowest, 2);  // all thrown upwards, within 45 degrees of up
  Run(1.2f);
  const Seen resting = Look(splinters);
  EXPECT_FLOAT_EQ(resting.lowest, 0.1f);  // half their size above the ground, not below it
  EXPECT_FLOAT_EQ(resting.highest, 0.1f);
  Run(0.7f);
  EXPECT_EQ(splinters.particleCount(), 0u);
  EXPECT_FALSE(splinters.alive());
}

TEST_F(ParticleSystemTest, AStreamEmitsAtItsRateAndItsParticlesRiseFadeAndGrow) {
  engine_.Frame(kFrame);
  ParticleSystem& smoke = System("Smoke");
  Run(0.25f);  // 20 a second: 5 born, none dead yet
  EXPECT_NEAR(static_cast<double>(smoke.particleCount()), 5, 1);
  Run(0.5f);  // born at 20 a second, living half a second: about 10 at a time
  const Seen midway = Look(smoke);
  EXPECT_NEAR(static_cast<double>(midway.count), 10, 1);
  EXPECT_GT(midway.highest, 0.2f);  // below-zero gravity lifts them
  EXPECT_LT(midway.alpha, 0.5f);
  Run(1.0f);
  EXPECT_EQ(smoke.particleCount(), 0u);  // the stream ended after a second
}

TEST_F(ParticleSystemTest, AFrozenGameHoldsThemAndAShownObjectPlaysAgain) {
  engine_.Frame(kFrame);
  ParticleSystem& splinters = System("Splinters");
  engine_.SetTimeScale(0);
  const Seen before = Look(splinters);
  Run(1);
  const Seen after = Look(splinters);
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(after.highest, before.highest);
  engine_.SetTimeScale(1);

  SceneObject& hidden = *engine_.FindByPath("Hidden");
  EXPECT_EQ(System("Hidden").particleCount(), 0u);
  hidden.SetActive(true);
  engine_.Frame(kFrame);
  EXPECT_EQ(System("Hidden").particleCount(), 5u);
  Run(1.1f);
  hidden.SetActive(false);
  hidden.SetActive(true);  // shown again: another burst at once
  EXPECT_EQ(System("Hidden").particleCount(), 5u);
}

}  // namespace
}  // namespace st
