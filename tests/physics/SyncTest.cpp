// What game code changes between steps reaches the physics world at the next step: a moved,
// scaled or re-centred transform (also through its parents, however deep), a resized shape, a
// collider turned into a trigger; and what does not change stays put. A controller's move meets
// a moved collider at once.
#include <functional>

#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

class SyncTest : public PhysicsTest {
 protected:
  // Where a ray along +x at height 1 and depth z first meets something; -1 for nothing.
  float NearFaceAt(float z) {
    auto hit = physics().Raycast({0, 1, z}, {1, 0, 0});
    return hit ? hit->point.x : -1.0f;
  }
};

TEST_F(SyncTest, ChangesReachTheWorldAtTheNextStep) {
  struct Case {
    const char* what;
    float z;  // the row of the collider changed
    std::function<void()> change;
    float face;  // the near face after the step; -1 for nothing on the ray
  };
  const Case cases[] = {
      {"nothing changed", 0, [] {}, 4},
      {"the parent moved", 0, [this] { Object("Rig").transform().localPosition.x = 2; }, 6},
      {"the parent scaled", 0, [this] { Object("Rig").transform().localScale = {2, 1, 1}; }, 8},
      {"the box resized", 0, [this] { Get<BoxCollider>("Rig/Arm").size = {4, 2, 2}; }, 3},
      {"the centre moved", 0, [this] { Get<BoxCollider>("Rig/Arm").center = {-1, 0, 0}; }, 3},
      {"turned into a trigger", 0, [this] { Get<BoxCollider>("Rig/Arm").isTrigger = true; }, -1},
      {"the top of a deep hierarchy moved", 4,
       [this] { Object("L1").transform().localPosition.x = 3; }, 7},
      {"the top of a deep hierarchy turned", 4,
       [this] { Object("L1").transform().SetEulerAngles({0, 180, 0}); }, -1},
      {"a body's box resized", 8, [this] { Get<BoxCollider>("Crate").size = {6, 2, 2}; }, 2},
      {"a kinematic body moved", 8, [this] { Object("Crate").transform().Translate({1, 0, 0}); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("physics_sync.json");
    Run(0.02f);
    c.change();
    Run(0.02f);
    EXPECT_NEAR(NearFaceAt(c.z), c.face, 1e-3);
    Run(0.2f);  // and stays so
    EXPECT_NEAR(NearFaceAt(c.z), c.face, 1e-3);
  }
}

TEST_F(SyncTest, AControllerMeetsAColliderWhereItsTransformPutsItBeforeTheStep) {
  struct Case {
    const char* what;
    float z;
    std::function<void()> change;
    float face;
  };
  const Case cases[] = {
      {"nothing changed", 0, [] {}, 4},
      {"the parent moved", 0, [this] { Object("Rig").transform().localPosition.x = 2; }, 6},
      {"the centre moved", 0, [this] { Get<BoxCollider>("Rig/Arm").center = {-1, 0, 0}; }, 3},
      {"the top of a deep hierarchy moved", 4,
       [this] { Object("L1").transform().localPosition.x = 2; }, 6},
      {"a kinematic body moved", 8, [this] { Object("Crate").transform().Translate({1, 0, 0}); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("physics_sync.json");
    SceneObject& hero = engine.CreateObject("Hero");
    hero.transform().SetPosition({0.5f, 1, c.z});
    auto& controller = hero.AddComponent<CharacterController>();
    controller.height = 1.5f;
    Run(0.02f);
    controller.Move({-3, 0, 0});  // away, looking as far as the collider
    c.change();
    controller.Move({9, 0, 0});
    EXPECT_NEAR(hero.transform().position().x, c.face - controller.radius, 0.01);
  }
}

}  // namespace
}  // namespace st::physicstest
