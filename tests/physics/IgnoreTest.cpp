// Collider pairs set to ignore each other: controllers, bodies and triggers pass through.
#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

using IgnoreTest = PhysicsTest;

TEST_F(IgnoreTest, IgnoredPairsPassThroughEachOtherAndOthersStillCollide) {
  Load("physics_ignore.json");
  auto& ghost = Get<CharacterController>("Ghost");
  physics().IgnoreCollision(ghost, Get<BoxCollider>("GhostPost"));
  physics().IgnoreCollision(ghost, Get<BoxCollider>("Sensor"));
  physics().IgnoreCollision(Get<BoxCollider>("Drop"), Get<BoxCollider>("Slab"));
  EXPECT_TRUE(physics().IsIgnoring(Get<BoxCollider>("GhostPost"), ghost));
  Run(3);
  EXPECT_GT(Position("Ghost").z, 5);
  EXPECT_NEAR(Position("Walker").z, 2, 0.02);  // stopped by its post
  EXPECT_NEAR(Position("Drop").y, 0.5, 0.05);  // through the slab onto the floor
  EXPECT_TRUE(Get<PhysicsProbe>("Sensor").triggers.empty());

  // Collisions come back when asked, also for a pair that already overlaps.
  physics().IgnoreCollision(Get<BoxCollider>("Drop"), Get<BoxCollider>("Slab"), false);
  EXPECT_FALSE(physics().IsIgnoring(Get<BoxCollider>("Drop"), Get<BoxCollider>("Slab")));
  Object("Drop").transform().SetPosition({0, 4, -4});
  Run(2);
  EXPECT_NEAR(Position("Drop").y, 2.6, 0.05);  // on the slab this time
}

TEST_F(IgnoreTest, AnIgnoredTriggerPairEndsItsOverlap) {
  Load("physics_trigger.json");
  Get<PhysicsProbe>("Hero").walk = {};
  Object("Hero").transform().SetPosition({0, 0, 3});
  Run(0.1f);
  auto& gate = Get<PhysicsProbe>("Gate");
  ASSERT_EQ(gate.triggers, (std::vector<std::string>{"enter:Hero"}));
  physics().IgnoreCollision(Get<BoxCollider>("Gate"), Get<CharacterController>("Hero"));
  Run(0.1f);
  EXPECT_EQ(gate.triggers, (std::vector<std::string>{"enter:Hero", "exit:Hero"}));
}

}  // namespace
}  // namespace st::physicstest
