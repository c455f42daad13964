// Bodies at rest: a settled pile sleeps and stays exactly where it settled, a kinematic body
// left alone sleeps too, and whatever pushes, hits or moves a sleeping body wakes it.
#include <functional>

#include "tests/VecMatchers.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

class SleepTest : public PhysicsTest {
 protected:
  // The pile scene after its crates have settled and stood still long enough to sleep.
  void LoadSettledPile() {
    Load("physics_pile.json");
    Run(3);
  }
};

constexpr const char* kCrates[] = {"Bottom", "Middle", "Top", "Lone"};

TEST_F(SleepTest, APileAtRestSleepsAndDoesNotCreep) {
  LoadSettledPile();
  Vec3 settled[4];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kCrates[i]);
    auto& body = Get<Rigidbody>(kCrates[i]);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity, Vec3{});
    EXPECT_EQ(body.angularVelocity, Vec3{});
    settled[i] = Position(kCrates[i]);
  }
  EXPECT_NEAR(settled[2].y, 2.5f, 0.05f);  // the top crate is still on the pile
  EXPECT_TRUE(Get<Rigidbody>("Gate").IsSleeping());

  Run(20);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kCrates[i]);
    EXPECT_TRUE(Get<Rigidbody>(kCrates[i]).IsSleeping());
    EXPECT_EQ(Position(kCrates[i]), settled[i]) << Str(Position(kCrates[i])) << " from "
                                                << Str(settled[i]);
  }
}

// A crate placed on the floor and the gate no code moves are at rest from the start.
TEST_F(SleepTest, ABodySleepsHalfASecondAfterItComesToRest) {
  Load("physics_pile.json");
  Run(0.4f);
  EXPECT_FALSE(Get<Rigidbody>("Lone").IsSleeping());
  Run(0.3f);
  EXPECT_TRUE(Get<Rigidbody>("Lone").IsSleeping());
  EXPECT_TRUE(Get<Rigidbody>("Gate").IsSleeping());
}

TEST_F(SleepTest, ASleepingBodyWakesWhenPushedHitOrMoved) {
  struct Case {
    const char* what;
    const char* watched;  // the crate that must move
    std::function<void()> act;
  };
  const Case cases[] = {
      {"an impulse", "Lone",
       [this] { Get<Rigidbody>("Lone").AddForce({60, 0, 0}, ForceMode::Impulse); }},
      {"a force over one step", "Lone",
       [this] { Get<Rigidbody>("Lone").AddForce({3000, 0, 0}); }},
      {"a torque impulse", "Lone",
       [this] { Get<Rigidbody>("Lone").AddTorque({0, 40, 0}, ForceMode::Impulse); }},
      {"a velocity set by game code", "Lone",
       [this] { Get<Rigidbody>("Lone").velocity = {3, 0, 0}; }},
      {"a move by game code (it lands there)", "Lone",
       [this] { Object("Lone").transform().SetPosition({9, 3, 0}); }},
      {"a hit by another body", "Bottom",
       [this] { Get<Rigidbody>("Lone").velocity = {-12, 0, 0}; }},
      {"a push of the kinematic gate", "Bottom",
       [this] {
         for (int step = 0; step < 40; ++step) {
           Object("Gate").transform().Translate({0.15f, 0, 0}, Space::World);
           Run(0.02f);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSettledPile();
    auto& watched = Get<Rigidbody>(c.watched);
    ASSERT_TRUE(watched.IsSleeping());
    Vec3 before = Position(c.watched);
    Quat turnedBefore = Object(c.watched).transform().rotation();
    c.act();
    Run(1);  // less than the time a body must rest before it sleeps again
    EXPECT_FALSE(watched.IsSleeping());
    bool moved = Distance(Position(c.watched), before) > 0.05f ||
                 Angle(Object(c.watched).transform().rotation(), turnedBefore) > 5;
    EXPECT_TRUE(moved) << Str(Position(c.watched)) << " from " << Str(before);
  }
}

}  // namespace
}  // namespace st::physicstest
