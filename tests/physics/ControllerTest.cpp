// The character controller in fixture scenes driven by the engine loop: landing, sliding along
// a wall, steps, steep ramps, ceilings, and the contacts it reports.
#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

using ControllerTest = PhysicsTest;

TEST_F(ControllerTest, DroppedOnAFloorItLandsAndReportsContactBelow) {
  Load("physics_land.json");
  Run(2);
  auto& controller = Get<CharacterController>("Hero");
  auto& probe = Get<PhysicsProbe>("Hero");
  EXPECT_TRUE(controller.isGrounded());
  EXPECT_EQ(controller.collisionFlags, kCollidedBelow);
  EXPECT_NEAR(Position("Hero").y, 0, 0.02);
  ASSERT_FALSE(probe.hitLog.empty());
  const ControllerHit& hit = probe.hitLog.back();
  EXPECT_EQ(&hit.collider->object(), &Object("Floor"));
  EXPECT_EQ(hit.controller, &controller);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  EXPECT_NEAR(hit.point.y, 0, 0.02);
  EXPECT_NEAR(hit.moveDirection.y, -1, 1e-3);
  // Standing still it stays put: no creeping into the floor or away from it.
  Vec3 rested = Position("Hero");
  Run(1);
  EXPECT_NEAR(Position("Hero").y, rested.y, 1e-4);
}

TEST_F(ControllerTest, WalkingIntoAWallSlidesAlongItAndReportsTheSide) {
  Load("physics_wall.json");
  Run(3);  // 6 m along z and 6 m towards a wall 2 m away
  Vec3 at = Position("Hero");
  EXPECT_NEAR(at.x, 1.5, 0.02);  // the radius from the wall's face
  EXPECT_NEAR(at.z, 6, 0.1);     // sliding keeps the speed along the wall
  auto& probe = Get<PhysicsProbe>("Hero");
  EXPECT_TRUE(probe.flagsSeen & kCollidedSides);
  bool wallReported = std::any_of(probe.hitLog.begin(), probe.hitLog.end(), [&](const ControllerHit& h) {
    return &h.collider->object() == &Object("Wall") && h.normal.x < -0.99f;
  });
  EXPECT_TRUE(wallReported);
  // The controller's own measure of its speed: along the wall only.
  Vec3 v = Get<CharacterController>("Hero").velocity;
  EXPECT_NEAR(v.x, 0, 0.05);
  EXPECT_NEAR(v.z, 2, 0.05);
}

TEST_F(ControllerTest, ClimbsAStepBelowTheStepOffsetOnly) {
  Load("physics_steps.json");
  Run(3);
  EXPECT_NEAR(Position("LowHero").y, 0.2, 0.02);
  EXPECT_GT(Position("LowHero").z, 4);
  EXPECT_NEAR(Position("HighHero").y, 0, 0.02);
  EXPECT_NEAR(Position("HighHero").z, 1.5, 0.1);
  EXPECT_TRUE(Get<PhysicsProbe>("HighHero").flagsSeen & kCollidedSides);
}

TEST_F(ControllerTest, ClimbsAGentleRampButNotOneSteeperThanTheSlopeLimit) {
  Load("physics_ramp.json");
  Run(4);
  EXPECT_GT(Get<PhysicsProbe>("GentleHero").highest, 1.5);
  EXPECT_LT(Get<PhysicsProbe>("SteepHero").highest, 0.1);
  EXPECT_LT(Position("SteepHero").z, 3.5);
  EXPECT_TRUE(Get<PhysicsProbe>("SteepHero").flagsSeen & kCollidedSides);
}

TEST_F(ControllerTest, JumpingIntoACeilingReportsContactAbove) {
  Load("physics_ceiling.json");
  Run(2);
  auto& probe = Get<PhysicsProbe>("Hero");
  EXPECT_TRUE(probe.flagsSeen & kCollidedAbove);
  EXPECT_NEAR(probe.highest, 1, 0.02);  // head at the ceiling, 3 m up
  EXPECT_TRUE(Get<CharacterController>("Hero").isGrounded());  // and back down
}

TEST_F(ControllerTest, SimpleMoveFallsUnderGravityAndReportsGround) {
  Load("physics_land.json");
  auto& controller = Get<CharacterController>("Hero");
  Get<PhysicsProbe>("Hero").SetEnabled(false);
  bool grounded = true;
  // Called per frame, as game code does; half a second of falling is 1.2 m.
  for (int i = 0; i < 25; ++i) {
    engine.Frame(Time::kFixedDeltaTime);
    grounded = controller.SimpleMove({1, 5, 0});
  }
  EXPECT_FALSE(grounded);
  EXPECT_NEAR(Position("Hero").y, 3 - 0.5f * 9.81f * 0.25f, 0.1);
  EXPECT_NEAR(Position("Hero").x, 0.5, 0.01);
  for (int i = 0; i < 100; ++i) {
    engine.Frame(Time::kFixedDeltaTime);
    grounded = controller.SimpleMove({0, 0, 0});
  }
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(Position("Hero").y, 0, 0.02);
}

TEST_F(ControllerTest, StartingInsideABoxItIsPushedOut) {
  Load("physics_land.json");
  Get<PhysicsProbe>("Hero").SetEnabled(false);
  Object("Hero").transform().SetPosition({0, -0.4f, 0});  // feet 0.4 m into the floor
  int flags = Get<CharacterController>("Hero").Move({0, -0.01f, 0});
  EXPECT_EQ(flags, kCollidedBelow);
  EXPECT_NEAR(Position("Hero").y, 0, 0.02);
}

TEST_F(ControllerTest, ShapesOnItsOwnObjectNeitherStopItNorTriggerOnIt) {
  Load("physics_land.json");
  SceneObject& hero = Object("Hero");
  hero.AddComponent<BoxCollider>().size = {3, 3, 3};  // around the capsule
  hero.AddComponent<SphereCollider>().isTrigger = true;
  hero.AddComponent<Rigidbody>().isKinematic = true;
  Get<PhysicsProbe>("Hero").walk = {1, 0, 0};
  Run(2);
  EXPECT_NEAR(Position("Hero").y, 0, 0.02);
  EXPECT_NEAR(Position("Hero").x, 2, 0.05);
  EXPECT_TRUE(Get<PhysicsProbe>("Hero").triggers.empty());
}

TEST_F(ControllerTest, ADisabledControllerDoesNotMove) {
  Load("physics_land.json");
  auto& controller = Get<CharacterController>("Hero");
  controller.SetEnabled(false);
  EXPECT_EQ(controller.Move({1, 0, 0}), kCollidedNone);
  EXPECT_EQ(Position("Hero").x, 0);
}

}  // namespace
}  // namespace st::physicstest
