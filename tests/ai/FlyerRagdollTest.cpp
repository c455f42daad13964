// The flyer's drop, landing and take-off; ragdoll and fling deaths; the flock of birds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ai/AIsetC.h"
#include "game/ai/FlyingEnemyC.h"
#include "game/ai/Swarm.h"
#include "game/missions/gameplay.h"
#include "game/player/CharacterMotorC.h"
#include "host/anim/Animator.h"
#include "host/physics/Rigidbody.h"
#include "tests/ai/AiSceneTest.h"

namespace {

using aitest::kFrame;
using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

class FlyerRagdollTest : public aitest::AiSceneTest {
 protected:
  FlyerRagdollTest() : AiSceneTest("ai_flyer.json") {}

  FlyingEnemyC& Flyer() { return *Object("Flyer").GetComponent<FlyingEnemyC>(); }
  float FlyerHeight() { return Object("Flyer").transform().position().y; }
  // Runs until `done` holds; returns the seconds it took, or -1 after `limit`.
  template <typename Done>
  float Until(Done done, float limit = 10) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return t;
      engine.Frame(kFrame);
    }
    return -1;
  }

};

TEST_F(FlyerRagdollTest, AFlyerDropsOnlyForATargetWithinItsRange) {
  struct Case {
    float away;
    bool drops;
  } cases[] = {{5.5f, true}, {6.0f, false}, {4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    st::Engine fresh{ContentOptions()};
    MustLoad(fresh, SceneFixture("ai_flyer.json"));
    fresh.FindByPath("Flyer")->transform().SetPosition({c.away, 9, 0});
    for (int i = 0; i < 4; ++i) fresh.Frame(kFrame);
    FlyingEnemyC& flyer = *fresh.FindByPath("Flyer")->GetComponent<FlyingEnemyC>();
    EXPECT_EQ(flyer.flying, c.drops ? 1 : 0);
    EXPECT_EQ(fresh.FindByPath("Flyer")->GetComponent<AIsetC>()->freeze, c.drops);
  }
}

TEST_F(FlyerRagdollTest, ADropLandsAndATakeOffClimbsItsHeight) {
  engine.Frame(kFrame);
  EXPECT_FALSE(Object("Flyer").GetComponent<CharacterMotorC>()->enabled())
      << "the motor rests while it flies";
  // 8 units down at 8 units a second: about a second to the floor, then the landing delay.
  const float landed = Until([&] { return Flyer().onGround; });
  EXPECT_NEAR(landed, 1.0f + 0.4f, 0.1f);
  EXPECT_NEAR(FlyerHeight(), 1.0f, 0.05f) << "stands on the floor";
  EXPECT_EQ(Flyer().flying, 0);
  EXPECT_FALSE(Object("Flyer").GetComponent<AIsetC>()->freeze);
  EXPECT_TRUE(Object("Flyer").GetComponent<CharacterMotorC>()->enabled());

  // 8 units away is not yet far enough; 8.5 is.
  Object("Target").transform().SetPosition({-2.5f, 1, 0});
  Run(0.5f);
  EXPECT_TRUE(Flyer().onGround);
  Object("Target").transform().SetPosition({-3.0f, 1, 0});
  engine.Frame(kFrame);
  ASSERT_EQ(Flyer().flying, 2);
  const float ground = Flyer().currentHeight;
  EXPECT_FALSE(Object("Flyer").GetComponent<CharacterMotorC>()->enabled());
  // 7 units at 8 a second.
  const float climbed = Until([&] { return Flyer().flying == 0; });
  EXPECT_NEAR(climbed, 7.0f / 8.0f, 2 * kFrame);
  EXPECT_NEAR(FlyerHeight(), ground + 7.0f, 1e-3f);
  EXPECT_FALSE(Flyer().onGround);
  EXPECT_FALSE(Object("Flyer").GetComponent<AIsetC>()->freeze);
  // Hovering, it drops again once the target comes back within 5.5.
  Object("Target").transform().SetPosition({0.5f, 1, 0});
  engine.Frame(kFrame);
  EXPECT_EQ(Flyer().flying, 1);
}

TEST_F(FlyerRagdollTest, TouchingGroundWithoutDroppingDoesNotLand) {
  FlyingEnemyC& walker = *Object("Walker").GetComponent<FlyingEnemyC>();
  const st::Vec3 start = Object("Walker").transform().position();
  Run(1.5f);
  EXPECT_GT(Distance(Object("Walker").transform().position(), start), 2.0f) << "it chased";
  EXPECT_FALSE(walker.onGround);
  EXPECT_EQ(walker.flying, 0);
}

TEST_F(FlyerRagdollTest, ARagdollCollapsesWithASpinRaisesTheFlagAndGoes) {
  ASSERT_FALSE(gameplay::LevelCompletedTrigger);
  Object("Corpse").SetActive(true);
  engine.Frame(kFrame);
  EXPECT_TRUE(gameplay::LevelCompletedTrigger);
  st::Rigidbody& pelvis = *Object("Corpse/Pelvis").GetComponent<st::Rigidbody>();
  EXPECT_FALSE(pelvis.isKinematic);
  Run(0.5f);
  EXPECT_GT(Length(pelvis.angularVelocity), 0.5f) << "it spins";
  const st::Vec3 up = Object("Corpse/Pelvis").transform().up();
  EXPECT_LT(Dot(up, st::Vec3::Up()), 0.94f) << "it topples by more than 20 degrees";
  EXPECT_GT(Object("Corpse/Pelvis").transform().position().z, -0.5f + 0.5f) << "pushed forward";
  Run(2.4f);
  ASSERT_NE(engine.FindByPath("Corpse"), nullptr);
  Run(0.2f);
  EXPECT_EQ(engine.FindByPath("Corpse"), nullptr) << "gone three seconds later";
}

TEST_F(FlyerRagdollTest, AFlungBodyIsThrownForwardAndGoesAfterItsDelayAndASecond) {
  Object("Flung").SetActive(true);
  Run(0.25f);
  EXPECT_NEAR(Object("Flung").GetComponent<st::Rigidbody>()->velocity.z, 1000.0f / 500, 0.05f);
  Run(1.65f);
  ASSERT_NE(engine.FindByPath("Flung"), nullptr);
  Run(0.2f);
  EXPECT_EQ(engine.FindByPath("Flung"), nullptr);
}

TEST_F(FlyerRagdollTest, TheFlockScattersBirdsThatBobAndPickAnAnimationOncePerRest) {
  engine.Frame(kFrame);  // the flock scatters its birds
  engine.Frame(kFrame);  // the birds start
  st::SceneObject& flock = Object("FlockCentre/Flock");
  ASSERT_EQ(flock.children().size(), 6u);
  // Each offset is up to 4 units along each axis, plus the bird's own bob of 0.5.
  for (const auto& bird : flock.children())
    EXPECT_LE(Length(bird->transform().localPosition), std::sqrt(3.0f) * 4 + 0.5f);
  Bird& bird = *flock.children().front()->GetComponent<Bird>();
  ASSERT_TRUE(bird.anim);
  st::Animator& animator = *bird.anim;
  // Rests in "NewAnim": the pick came once; holding the state picks nothing more.
  EXPECT_FALSE(bird.canChangeAnim);
  animator.SetInteger("AnimNum", 99);
  Run(0.25f);
  EXPECT_EQ(animator.GetInteger("AnimNum"), 99);
  // Out of the state and back: one new pick, from 0 to animCount.
  animator.Play("Flap");
  engine.Frame(kFrame);
  EXPECT_TRUE(bird.canChangeAnim);
  animator.SetInteger("AnimNum", 99);
  animator.Play("NewAnim");
  engine.Frame(kFrame);
  EXPECT_FALSE(bird.canChangeAnim);
  EXPECT_GE(animator.GetInteger("AnimNum"), 0);
  EXPECT_LE(animator.GetInteger("AnimNum"), bird.animCount);

  // The centre spins a quarter turn a second; the flock bobs within its amplitude.
  const float startY = flock.transform().position().y;
  float low = startY, high = startY;
  for (int i = 0; i < 256; ++i) {
    engine.Frame(kFrame);
    low = std::min(low, flock.transform().position().y);
    high = std::max(high, flock.transform().position().y);
  }
  EXPECT_LE(high - low, 4.0f + 1e-3f);
  EXPECT_GT(high - low, 2.0f);
}

}  // namespace
