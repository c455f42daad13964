// Rigid bodies in fixture scenes: falling, impulses, torque, the kinematic, gravity and
// rotation flags, and bodies whose colliders come and go.
#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

using RigidbodyTest = PhysicsTest;

// Steps rigid bodies through short stretches of time and compares their position and speed with
// figures worked out from mass, gravity and duration. Some tests act on a body from a loaded
// scene, others build their own; those that build one per case destroy it and run one more step
// before the next. Flags and forces are set between runs. An impulse shows in the velocity
// immediately, while movement shows in the transform only after steps have run, so the order of
// setting, running and reading matters.
TEST_F(RigidbodyTest, AnImpulseOf200PushesABoxThatThenSettles) {
  Load("physics_push.json");
  Run(0.5f);  // rests on the floor first
  auto& body = Get<Rigidbody>("Crate");
  body.AddForce({200, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body.velocity.x, 4, 1e-4);  // 200 N s on 50 kg
  Run(0.1f);
  EXPECT_GT(Position("Crate").x, 0.2);
  Run(4);
  Vec3 at = Position("Crate");
  EXPECT_GT(at.x, 0.5);
  EXPECT_NEAR(at.y, 0.5, 0.05);
  EXPECT_LT(Length(body.velocity), 0.05);
  EXPECT_LT(Length(body.angularVelocity), 0.05);
}

TEST_F(RigidbodyTest, FlagsDecideHowABodyMoves) {
  struct Case {
    const char* name;
    bool kinematic, gravity, freeze;
    Vec3 torqueImpulse;
    bool falls, turns;
  };
  // The kinematic case leaves gravity on to show that the kinematic flag wins over it. The last
  // three share one torque impulse, so only the flags can explain why two of them do not turn.
  const Case cases[] = {
      {"free", false, true, false, {0, 0, 0}, true, false},
      {"no gravity", false, false, false, {0, 0, 0}, false, false},
      {"kinematic", true, true, false, {0, 0, 0}, false, false},
      {"spun", false, false, false, {0, 0, 50}, false, true},
      {"spun but frozen", false, false, true, {0, 0, 50}, false, false},
      {"spun while kinematic", true, false, false, {0, 0, 50}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = engine.CreateObject("Body");
    object.transform().SetPosition({0, 10, 0});
    object.AddComponent<BoxCollider>();
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = c.kinematic;
    body.useGravity = c.gravity;
    body.freezeRotation = c.freeze;
    // Comes after the flags, so the impulse meets a body that is already kinematic or frozen.
    body.AddTorque(c.torqueImpulse, ForceMode::Impulse);
    Run(0.5f);
    // Half a second of free fall covers about 0.5 * 9.81 * 0.25 = 1.23, which takes a falling body
    // to about 8.77, below the limit of 9.
    EXPECT_EQ(object.transform().position().y < 9, c.falls);
    EXPECT_EQ(Angle(object.transform().rotation(), Quat::Identity()) > 10, c.turns);
    engine.Destroy(object);
    // The next case puts its box in the same place, so this one has to be gone from the world
    // first.
    Run(0.02f);
  }
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityByTheirOwnRule) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one step, for 10 units on 4 kg
  };
  // In order 0.05, 0.2, 2.5 and 10: only Force and Impulse divide by the mass, and only Force and
  // Acceleration are scaled by the step of 0.02 s.
  const Case cases[] = {{ForceMode::Force, 10 * 0.02f / 4},
                        {ForceMode::Acceleration, 10 * 0.02f},
                        {ForceMode::Impulse, 10.0f / 4},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SceneObject& object = engine.CreateObject("Body");
    object.AddComponent<SphereCollider>();
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = 4;
    body.useGravity = false;
    body.AddForce({10, 0, 0}, c.mode);
    Run(0.02f);
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-4);
    Run(0.02f);  // a force lasts one step; the others are changes made once
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-4);
    engine.Destroy(object);
    Run(0.02f);
  }
}

TEST_F(RigidbodyTest, ABodyIsMadeOfTheCollidersOfItsObjectAndChildren) {
  Load("physics_push.json");
  SceneObject& parent = engine.CreateObject("Limb");
  parent.transform().SetPosition({5, 5, 0});
  SceneObject& child = engine.CreateObject("Bone", &parent.transform());
  child.transform().localPosition = {0, 1, 0};
  child.AddComponent<BoxCollider>();
  // The body is added after the child's collider and has to pick it up. Frozen rotation keeps the
  // child straight above the parent, which the height below relies on.
  parent.AddComponent<Rigidbody>().freezeRotation = true;
  Run(2);
  // The child's box rests with its centre at 0.5 and sits 1 above the parent, so the parent ends
  // at -0.5, under the floor's surface.
  EXPECT_NEAR(parent.transform().position().y, -0.5, 0.05);  // the child's box on the floor
  auto hit = physics().Raycast({5, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The hit names the object that holds the collider, while the collider leads to the body on the
  // parent.
  EXPECT_EQ(hit->object, &child);
  EXPECT_EQ(hit->collider->attachedRigidbody(), parent.GetComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, AHardSpinIsCappedAtTheMaximumAngularVelocity) {
  SceneObject& object = engine.CreateObject("Pelvis");
  object.AddComponent<SphereCollider>();
  auto& body = object.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.AddTorque({0, 0, 1000}, ForceMode::Impulse);
  Run(0.1f);
  // Reaching the cap exactly, not just staying under it, shows that the impulse was large enough
  // to be cut down.
  EXPECT_NEAR(Length(body.angularVelocity), body.maxAngularVelocity, 1e-3);
  EXPECT_GT(body.angularVelocity.z, 0);
}

TEST_F(RigidbodyTest, TurningKinematicOffLetsItFallAndCarryAnImpulse) {
  Load("physics_push.json");
  SceneObject& crate = Object("Crate");
  crate.transform().SetPosition({0, 3, 0});
  auto& body = Get<Rigidbody>("Crate");
  body.isKinematic = true;
  Run(0.5f);
  EXPECT_NEAR(Position("Crate").y, 3, 1e-4);
  // The game's smash: drop the flag and push at once.
  body.isKinematic = false;
  // No step runs between clearing the flag and this push, so the impulse must not be lost to the
  // old kinematic state. 500 on 50 kg gives 10 m/s, or about 2 along z in 0.2 s, while the fall is
  // about 0.2.
  body.AddForce({0, 0, 500}, ForceMode::Impulse);
  Run(0.2f);
  EXPECT_LT(Position("Crate").y, 2.9);
  EXPECT_GT(Position("Crate").z, 1);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Load("physics_push.json");
  Run(0.5f);
  SceneObject& ram = engine.CreateObject("Ram");
  ram.transform().SetPosition({-2, 0.5f, 0});
  ram.AddComponent<BoxCollider>();
  ram.AddComponent<Rigidbody>().isKinematic = true;
  // 50 moves of 0.06 take the ram from -2 to 1. Moving it a little before each step gives it a
  // speed of 3 m/s to push with; a single jump would not sweep the path.
  for (int i = 0; i < 50; ++i) {  // sweeps through where the crate stands
    ram.transform().Translate({0.06f, 0, 0}, Space::World);
    engine.Frame(Time::kFixedDeltaTime);
  }
  EXPECT_NEAR(ram.transform().position().x, 1, 1e-4);
  // The ram's front face ends at 1.5, so the crate's centre has to be beyond it.
  EXPECT_GT(Position("Crate").x, 1.5);
}

TEST_F(RigidbodyTest, ABodyWithoutCollidersStillFallsAndCollidersRejoinIt) {
  Load("physics_fall.json");
  auto& box = Get<BoxCollider>("Box");
  box.SetEnabled(false);
  Run(0.5f);
  float fallen = 5 - Position("Box").y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1);
  // The box is still at about 3.8 here, so its collider is back well before it meets the floor.
  box.SetEnabled(true);
  Run(2);
  EXPECT_NEAR(Position("Box").y, 0.5, 0.05);  // lands on the floor with its collider back
}

TEST_F(RigidbodyTest, GameCodeMovingADynamicBodyTeleportsIt) {
  Load("physics_fall.json");
  Run(2);
  // The box has landed and lain still for about a second, so the move must also set a resting body
  // falling again.
  Object("Box").transform().SetPosition({4, 3, 0});
  Run(0.02f);
  // One step later the box is still at the new x, so the simulation took over the move and did not
  // write its old position back.
  EXPECT_NEAR(Position("Box").x, 4, 1e-3);
  Run(2);
  EXPECT_NEAR(Position("Box").y, 0.5, 0.05);
}

}  // namespace
}  // namespace st::physicstest
