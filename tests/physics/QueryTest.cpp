// Ray, line and sphere queries against a fixture scene of each shape, scaled and offset; and
// colliders that are switched off, moved or destroyed.
#include <set>

#include "tests/physics/PhysicsTestSupport.h"

namespace st::physicstest {
namespace {

// Checks ray, line and sphere queries against surface positions known in advance for one fixture
// scene. The scene is loaded afresh for each test, so a test can tag, move or destroy its objects
// without upsetting the next. Overlapping boils a sphere query down to object names for tests that
// ask only what was found, while tests that care about order or exact colliders read the returned
// vectors themselves. Expected values sit close to a surface, often 0.1 to either side, so a small
// error in scale or offset changes the answer.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Load("physics_queries.json");
  }
  // Going through a set drops the order and merges repeats, so a collider reported twice would not
  // show here.
  std::set<std::string> Overlapping(Vec3 center, float radius,
                                    QueryTriggers triggers = QueryTriggers::Collide) {
    std::set<std::string> names;
    for (Collider* c : physics().OverlapSphere(center, radius, triggers)) names.insert(c->object().name);
    return names;
  }
};

TEST_F(QueryTest, RaysReportTheFirstHitWithPointAndNormal) {
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    QueryTriggers triggers;
    const char* hit;  // nullptr: nothing
    Vec3 point, normal;
  };
  const float far = std::numeric_limits<float>::infinity();
  // The Block's near face is at x 4, so the 3.9 ray stops 0.1 short of it. The last two cases cast
  // the same ray and differ only in whether triggers count.
  const Case cases[] = {
      {"down onto the floor", {0, 5, 0}, {0, -1, 0}, far, QueryTriggers::Ignore, "Floor", {0, 0, 0}, {0, 1, 0}},
      {"a scaled box", {0, 1, 0}, {1, 0, 0}, far, QueryTriggers::Ignore, "Block", {4, 1, 0}, {-1, 0, 0}},
      {"an offset sphere", {0, 2, 0}, {0, 0, 1}, far, QueryTriggers::Ignore, "Ball", {0, 2, 4.5f}, {0, 0, -1}},
      {"the end of a capsule along x", {0, 1, 0}, {-2, 0, 0}, far, QueryTriggers::Ignore, "Log", {-3, 1, 0}, {1, 0, 0}},
      {"too short to reach", {0, 1, 0}, {1, 0, 0}, 3.9f, QueryTriggers::Ignore, nullptr, {}, {}},
      {"through a trigger", {0, 1, 0}, {0, 0, -1}, far, QueryTriggers::Ignore, nullptr, {}, {}},
      {"stopping at a trigger", {0, 1, 0}, {0, 0, -1}, far, QueryTriggers::Collide, "Zone", {0, 1, -4}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance, c.triggers);
    // Ends the whole test on a mismatch, because the checks below read through the hit.
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object->name, c.hit);
    EXPECT_EQ(&hit->collider->object(), hit->object);
    EXPECT_TRUE(Approximately(hit->point, c.point, 1e-3f));
    EXPECT_TRUE(Approximately(hit->normal, c.normal, 1e-3f));
    // Distance is in world units whatever the length of the direction: the capsule case aims with
    // a vector of length 2 and must still report 3, not 1.5.
    EXPECT_NEAR(hit->distance, Distance(c.origin, c.point), 1e-3);
  }
  // A linecast takes an end point, not a direction; this one ends 0.1 before the Block's face at x
  // 4.
  EXPECT_FALSE(physics().Linecast({0, 1, 0}, {3.9f, 1, 0}));
  // A caster aims through its own body: from inside the log's far end along it, past it.
  const SceneObject* log = engine.FindByPath("Log");
  auto through = physics().Raycast({-9, 1, 0}, {1, 0, 0}, far, QueryTriggers::Ignore, log);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->object->name, "Block");
  // The same ray without the ignored object stops at the log, so it was that argument that let the
  // ray above through.
  EXPECT_EQ(physics().Raycast({-9, 1, 0}, {1, 0, 0})->object->name, "Log");
  auto line = physics().Linecast({0, 1, 0}, {6, 1, 0});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->object->name, "Block");
}

TEST_F(QueryTest, SphereOverlapsFindWhatIsWithinTheRadiusAndNotBeyond) {
  using Names = std::set<std::string>;
  // The first three pairs straddle a surface: here 1.2 reaches 0.1 past the face and 1.0 stops 0.1
  // before it.
  EXPECT_EQ(Overlapping({2.9f, 1.5f, 0}, 1.2f), (Names{"Block"}));    // face 1.1 away
  EXPECT_EQ(Overlapping({2.9f, 1.5f, 0}, 1.0f), (Names{}));
  EXPECT_EQ(Overlapping({0, 2, 3.9f}, 0.7f), (Names{"Ball"}));     // surface 0.6 away
  EXPECT_EQ(Overlapping({0, 2, 3.9f}, 0.5f), (Names{}));
  EXPECT_EQ(Overlapping({-3, 2.4f, 0}, 1.0f), (Names{"Log"}));        // the cap's top, 0.9 away
  EXPECT_EQ(Overlapping({-3, 2.4f, 0}, 0.8f), (Names{}));
  // The centre lies a full unit past the Zone's near face at z -4, so a radius of 0.5 does not
  // touch that face, yet the Zone must be found.
  EXPECT_EQ(Overlapping({0, 1, -5}, 0.5f), (Names{"Zone"}));
  EXPECT_EQ(Overlapping({0, 1, -5}, 0.5f, QueryTriggers::Ignore), (Names{}));
  EXPECT_EQ(Overlapping({0, 1, 0}, 15), (Names{"Floor", "Block", "Ball", "Log", "Zone"}));
  // Results come in the order the colliders entered the world.
  auto all = physics().OverlapSphere({0, 1, 0}, 15);
  // Counts the colliders themselves, which the set of names above cannot do.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front()->object().name, "Floor");
  EXPECT_EQ(all.back()->object().name, "Zone");
}

TEST_F(QueryTest, ASphereOverlapOfOneTagFindsWhatTheWholeOverlapFindsOfIt) {
  // Tagged: a static box, a trigger, and the part of a body that sits below the body's object;
  // the body's own object is not tagged.
  Object("Block").SetTag("Mark");
  Object("Zone").SetTag("Mark");
  SceneObject& cart = engine.CreateObject("Cart");
  cart.transform().SetPosition({0, 1, -9});
  cart.AddComponent<BoxCollider>();
  // Without gravity the cart stays at y 1, where the cases below expect its wheel.
  cart.AddComponent<Rigidbody>().useGravity = false;
  SceneObject& wheel = engine.CreateObject("Wheel", &cart.transform());
  wheel.SetTag("Mark");
  // Puts the wheel's centre at (2, 1, -9) in the world. The case at z -7.9 is then 1.1 away, just
  // more than the two radii of 0.5 together.
  wheel.transform().localPosition = {2, 0, 0};
  wheel.AddComponent<SphereCollider>().radius = 0.5f;
  Run(0.02f);
  struct Case {
    const char* name;
    Vec3 center;
    float radius;
    QueryTriggers triggers;
    std::vector<std::string> found;  // in the order they entered the world
  };
  const Case cases[] = {
      {"everything", {0, 1, 0}, 15, QueryTriggers::Collide, {"Block", "Zone", "Wheel"}},
      {"no triggers", {0, 1, 0}, 15, QueryTriggers::Ignore, {"Block", "Wheel"}},
      {"the body's part, not the body", {2, 1, -9}, 0.6f, QueryTriggers::Collide, {"Wheel"}},
      {"just short of the part", {2, 1, -7.9f}, 0.5f, QueryTriggers::Collide, {}},
      {"the box's face 1.1 away", {2.9f, 1.5f, 0}, 1.2f, QueryTriggers::Collide, {"Block"}},
      {"only untagged near", {0, 1, 5}, 1, QueryTriggers::Collide, {}},
  };
  // Shared by all the cases on purpose: the query has to replace what the vector holds, or the
  // Zone from the first case would turn up in the second.
  std::vector<Collider*> tagged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    physics().OverlapSphere(c.center, c.radius, "Mark", tagged, c.triggers);
    std::vector<Collider*> whole = physics().OverlapSphere(c.center, c.radius, c.triggers);
    // The tag is compared on the collider's own object, not on the body it belongs to, so the
    // wheel stays and the cart goes.
    std::erase_if(whole, [](Collider* found) { return !found->object().CompareTag("Mark"); });
    EXPECT_EQ(tagged, whole);
    std::vector<std::string> names;
    for (Collider* found : tagged) names.push_back(found->object().name);
    // The fixed names catch a mistake that both overloads share, which comparing them with each
    // other would miss.
    EXPECT_EQ(names, c.found);
  }
}

TEST_F(QueryTest, DisabledInactiveMovedAndDestroyedCollidersAreSeenAsTheyAre) {
  // The ray starts at x 0 and runs towards +x, so -1 cannot be mistaken for a real hit.
  auto blockHit = [&] {
    auto hit = physics().Raycast({0, 1, 0}, {1, 0, 0});
    return hit ? hit->point.x : -1.0f;
  };
  SceneObject& block = Object("Block");
  auto& box = Get<BoxCollider>("Block");
  // No step runs between these switches and the rays, so enabling and activating must take effect
  // at once, unlike the moves further down.
  box.SetEnabled(false);
  EXPECT_EQ(blockHit(), -1);
  box.SetEnabled(true);
  EXPECT_NEAR(blockHit(), 4, 1e-3);
  block.SetActive(false);
  EXPECT_EQ(blockHit(), -1);
  block.SetActive(true);
  EXPECT_NEAR(blockHit(), 4, 1e-3);

  block.transform().SetPosition({8, 1, 0});  // static geometry follows at the next step
  Run(0.02f);
  // The centre is at 8 and the box reaches 1 to each side. At scale 4 it reaches 2, which brings
  // the face to 6.
  EXPECT_NEAR(blockHit(), 7, 1e-3);
  block.transform().localScale = {4, 4, 4};  // and so does its size
  Run(0.02f);
  EXPECT_NEAR(blockHit(), 6, 1e-3);

  engine.Destroy(block);
  Run(0.02f);
  EXPECT_EQ(blockHit(), -1);
}

}  // namespace
}  // namespace st::physicstest
