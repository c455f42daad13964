// Trigger enter and exit: once per overlap, after the physics step, to every component of both
// objects, for each kind of mover; and what disabling or destroying one side does.
#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

using TriggerTest = PhysicsTest;
using Events = std::vector<std::string>;

TEST_F(TriggerTest, AControllerWalkingThroughReportsOneEnterAndOneExitToBothSides) {
  Load("physics_trigger.json");
  Run(3);  // 9 m at 3 m/s, through a gate 3 m ahead
  EXPECT_EQ(Get<PhysicsProbe>("Gate").triggers, (Events{"enter:Hero", "exit:Hero"}));
  EXPECT_EQ(Get<PhysicsProbe>("Hero").triggers, (Events{"enter:Gate", "exit:Gate"}));
  EXPECT_GT(Position("Hero").z, 5);  // a trigger does not block
}

TEST_F(TriggerTest, EveryKindOfMoverIsReported) {
  struct Case {
    const char* name;
    void (*make)(SceneObject&);
  };
  const Case cases[] = {
      {"dynamic body", [](SceneObject& o) {
         o.AddComponent<SphereCollider>();
         o.AddComponent<Rigidbody>().useGravity = false;
         o.GetComponent<Rigidbody>()->velocity = {0, 0, 4};
       }},
      {"kinematic body", [](SceneObject& o) {
         o.AddComponent<BoxCollider>();
         o.AddComponent<Rigidbody>().isKinematic = true;
       }},
      {"trigger moved by code", [](SceneObject& o) { o.AddComponent<SphereCollider>().isTrigger = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("physics_trigger.json");
    Get<CharacterController>("Hero").SetEnabled(false);
    SceneObject& mover = engine.CreateObject("Mover");
    mover.transform().SetPosition({0, 1, 0});
    c.make(mover);
    auto& probe = mover.AddComponent<PhysicsProbe>();
    bool byCode = !mover.GetComponent<Rigidbody>() || mover.GetComponent<Rigidbody>()->isKinematic;
    for (int i = 0; i < 100; ++i) {
      if (byCode) mover.transform().Translate({0, 0, 0.08f}, Space::World);
      engine.Frame(Time::kFixedDeltaTime);
    }
    EXPECT_GT(mover.transform().position().z, 6);
    EXPECT_EQ(Get<PhysicsProbe>("Gate").triggers, (Events{"enter:Mover", "exit:Mover"}));
    EXPECT_EQ(probe.triggers, (Events{"enter:Gate", "exit:Gate"}));
  }
}

TEST_F(TriggerTest, OverlapsStartingInTheSameStepAreToldInCreationOrder) {
  Load("physics_trigger.json");
  Get<CharacterController>("Hero").SetEnabled(false);
  for (const char* name : {"First", "Second", "Third"}) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition({0, 1, 3});
    o.AddComponent<SphereCollider>().radius = 0.2f;
    o.AddComponent<Rigidbody>().useGravity = false;
  }
  Run(0.02f);
  EXPECT_EQ(Get<PhysicsProbe>("Gate").triggers,
            (Events{"enter:First", "enter:Second", "enter:Third"}));
}

// A body asleep long enough lies among the broadphase's settled leaves. Moved by game code
// into the gate it must be paired with the gate as it leaves them: floating where it is put,
// it never moves again to be paired later.
TEST_F(TriggerTest, ASleepingBodyMovedIntoATriggerByGameCodeIsReported) {
  Load("physics_trigger.json");
  Get<CharacterController>("Hero").SetEnabled(false);
  SceneObject& crate = engine.CreateObject("Crate");
  crate.transform().SetPosition({6, 1, 0});
  crate.AddComponent<BoxCollider>();
  auto& body = crate.AddComponent<Rigidbody>();
  body.useGravity = false;
  Run(1);
  ASSERT_TRUE(body.IsSleeping());

  crate.transform().SetPosition({0, 1, 3});  // in the middle of the gate
  Run(1);
  EXPECT_EQ(Get<PhysicsProbe>("Gate").triggers, (Events{"enter:Crate"}));
}

TEST_F(TriggerTest, DisablingOrDestroyingOneSideEndsTheOverlap) {
  Load("physics_trigger.json");
  Get<PhysicsProbe>("Hero").walk = {};
  SceneObject& hero = Object("Hero");
  hero.transform().SetPosition({0, 0, 3});
  Run(0.1f);
  auto& gate = Get<PhysicsProbe>("Gate");
  ASSERT_EQ(gate.triggers, (Events{"enter:Hero"}));

  Get<CharacterController>("Hero").SetEnabled(false);
  Run(0.1f);
  EXPECT_EQ(gate.triggers, (Events{"enter:Hero", "exit:Hero"}));

  Get<CharacterController>("Hero").SetEnabled(true);  // back in, still inside
  Run(0.1f);
  EXPECT_EQ(gate.triggers, (Events{"enter:Hero", "exit:Hero", "enter:Hero"}));

  // A destroyed side is never handed to the other: the overlap just ends.
  engine.Destroy(hero);
  Run(0.1f);
  EXPECT_EQ(gate.triggers, (Events{"enter:Hero", "exit:Hero", "enter:Hero"}));
  EXPECT_EQ(engine.FindByPath("Hero"), nullptr);
}

}  // namespace
}  // namespace st::physicstest
