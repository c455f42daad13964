// Transforms in a hierarchy: local and world conversions, reparenting, aiming and turning.
#include <gtest/gtest.h>

#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// Checks transforms on a three-level chain whose parent is moved, turned and scaled, so a
// conversion that skips a level or applies steps in the wrong order gives a visibly different
// result. The fixture rebuilds the chain for each test, and the tests then convert, reparent, aim
// and turn, comparing with vectors worked out by hand. A local point reaches world space by
// scaling, then rotating, then adding the position, one ancestor at a time.
class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = &engine.CreateObject("Parent").transform();
    parent->localPosition = {1, 2, 3};
    parent->localRotation = Quat::Euler(0, 90, 0);
    parent->localScale = {2, 2, 2};
    child = &engine.CreateObject("Child", parent).transform();
    // In world space this is (1, 2, 1): scaled to (2, 0, 0), yawed to (0, 0, -2), then added to
    // (1, 2, 3).
    child->localPosition = {1, 0, 0};
    child->localRotation = Quat::Euler(0, 0, 90);
    grandchild = &engine.CreateObject("Grandchild", child).transform();
    // The child's roll turns this into (0, 1, 0), giving (1, 1, 0) in the parent's space. Scaling
    // gives (2, 2, 0), the yaw (0, 2, -2), and the parent's position (1, 4, 1).
    grandchild->localPosition = {1, 0, 0};
  }
  Engine engine;
  Transform* parent = nullptr;
  Transform* child = nullptr;
  Transform* grandchild = nullptr;
};

TEST_F(TransformTest, WorldAndLocalConversions) {
  struct Case {
    const char* what;
    Vec3 got, want;
  };
  // Yaw 90 sends (x, y, z) to (z, y, -x); roll 90 sends x to y.
  const Case cases[] = {
      {"yaw 90 turns right to back", Quat::Euler(0, 90, 0) * Vec3::Right(), {0, 0, -1}},
      {"yaw 90 turns forward to right", Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0}},
      {"point to world", parent->TransformPoint({1, 0, 0}), {1, 2, 1}},
      {"point to local", parent->InverseTransformPoint({1, 2, 1}), {1, 0, 0}},
      {"direction to world ignores scale", parent->TransformDirection({1, 0, 0}), {0, 0, -1}},
      {"direction to local", parent->InverseTransformDirection({0, 0, -1}), {1, 0, 0}},
      {"vector to world is scaled", parent->TransformVector({1, 0, 0}), {0, 0, -2}},
      {"vector to local", parent->InverseTransformVector({0, 0, -2}), {1, 0, 0}},
      {"child position", child->position(), {1, 2, 1}},
      {"grandchild position", grandchild->position(), {1, 4, 1}},
      {"grandchild back to the parent's space",
       parent->InverseTransformPoint(grandchild->position()),
       {1, 1, 0}},
      {"child forward", child->forward(), {1, 0, 0}},
      {"child right", child->right(), {0, 1, 0}},
      {"child up", child->up(), {0, 0, 1}},
      {"child scale", child->lossyScale(), {2, 2, 2}},
  };
  for (const Case& c : cases) EXPECT_TRUE(VecNear(c.got, c.want)) << c.what;

  child->SetPosition({5, 5, 5});
  EXPECT_TRUE(VecNear(child->position(), {5, 5, 5}));
  // The inverse runs backwards: (5, 5, 5) less (1, 2, 3) is (4, 3, 2), unyawed (-2, 3, 4), halved
  // (-1, 1.5, 2).
  EXPECT_TRUE(VecNear(child->localPosition, {-1, 1.5f, 2}));
  child->SetRotation(Quat::Identity());
  EXPECT_TRUE(VecNear(child->forward(), Vec3::Forward()));
  // To face world forward under a parent yawed by 90, the local rotation has to be a yaw of -90.
  EXPECT_TRUE(VecNear(child->localRotation * Vec3::Forward(), {-1, 0, 0}));

  grandchild->SetEulerAngles({10, 20, 30});
  // World angles pass through two rotated ancestors and back out of a quaternion, hence the wider
  // tolerance.
  EXPECT_TRUE(VecNear(grandchild->eulerAngles(), {10, 20, 30}, 1e-2f));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "world stays" : "local stays");
    Transform& moved = engine.CreateObject(stays ? "KeepsWorld" : "KeepsLocal").transform();
    moved.localPosition = {3, 0, 0};
    moved.SetParent(parent, stays);
    EXPECT_EQ(moved.parent(), parent);
    // A newly attached child goes last among its siblings.
    EXPECT_EQ(&parent->GetChild(parent->childCount() - 1), &moved);
    EXPECT_EQ(engine.Find(std::string("Parent/") + moved.object().name), &moved.object());
    if (stays) {
      EXPECT_TRUE(VecNear(moved.position(), {3, 0, 0}));
      EXPECT_TRUE(VecNear(moved.forward(), Vec3::Forward()));
      EXPECT_TRUE(VecNear(moved.lossyScale(), Vec3::One()));
      // Keeping the world place means solving for the local one: (3, 0, 0) less (1, 2, 3) is (2,
      // -2, -3), unyawed (3, -2, 2), halved (1.5, -1, 1). The scale becomes 0.5 to cancel the
      // parent's 2.
      EXPECT_TRUE(VecNear(moved.localPosition, {1.5f, -1, 1}));
      EXPECT_TRUE(VecNear(moved.localScale, {0.5f, 0.5f, 0.5f}));
    } else {
      EXPECT_TRUE(VecNear(moved.localPosition, {3, 0, 0}));
      // Here the local values stay and the world ones move: (3, 0, 0) scales to (6, 0, 0), yaws to
      // (0, 0, -6) and lands at (1, 2, -3).
      EXPECT_TRUE(VecNear(moved.position(), {1, 2, -3}));
      EXPECT_TRUE(VecNear(moved.forward(), {1, 0, 0}));
    }
    // And back to the root.
    Vec3 world = moved.position();
    // Without the second argument the world position is kept, whichever mode attached the object.
    moved.SetParent(nullptr);
    EXPECT_EQ(moved.parent(), nullptr);
    EXPECT_TRUE(VecNear(moved.position(), world));
    EXPECT_EQ(engine.roots().back(), &moved.object());
  }
  // Each pass detaches what it attached, so only the fixture's child is left.
  EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  struct Case {
    Vec3 target, forward, up;
  };
  // The targets are seen from the origin. In the last case up is the world's up with its part
  // along forward removed, (0, 0.5, -0.5), then normalized.
  const Case cases[] = {
      {{5, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -5}, {0, 0, -1}, {0, 1, 0}},
      {{0, 5, 5}, {0, 0.70710678f, 0.70710678f}, {0, 0.70710678f, -0.70710678f}},
  };
  Transform& eye = engine.CreateObject("Eye").transform();
  // One eye serves all the cases, so LookAt must replace the earlier rotation and not add to it.
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.target));
    eye.LookAt(c.target);
    EXPECT_TRUE(VecNear(eye.forward(), c.forward));
    EXPECT_TRUE(VecNear(eye.up(), c.up));
  }
  // Under a turned, scaled parent it still aims in world space.
  grandchild->LookAt(Vec3{0, 0, 0});
  EXPECT_TRUE(VecNear(grandchild->forward(), Normalized(Vec3{0, 0, 0} - grandchild->position())));
  // Looking at its own position changes nothing.
  Quat before = grandchild->rotation();
  // The direction to its own position has zero length and gives no heading, so the old one must
  // survive.
  grandchild->LookAt(grandchild->position());
  EXPECT_TRUE(VecNear(grandchild->rotation() * Vec3::Forward(), before * Vec3::Forward()));
}

TEST_F(TransformTest, TurningAboutOwnAxesOrTheWorlds) {
  struct Case {
    const char* what;
    Quat parentRotation;
    Quat start;  // local
    Vec3 axis;
    Space space;
    Vec3 forward, up;  // world, after a 90 degree turn
  };
  const Quat none = Quat::Identity();
  const Quat yaw = Quat::Euler(0, 90, 0);
  const Quat roll = Quat::Euler(0, 0, 90);
  // In the first case the yawed object's right is (0, 0, -1), and pitching about it tips forward
  // from (1, 0, 0) to straight down. In the second, forward already lies on the world's x axis, so
  // only up moves. Under the rolled parent, own up is (-1, 0, 0), which is why the last two cases
  // end differently.
  const Case cases[] = {
      {"pitch about its own right", none, yaw, Vec3::Right(), Space::Self, {0, -1, 0}, {1, 0, 0}},
      {"pitch about the world's x", none, yaw, Vec3::Right(), Space::World, {1, 0, 0}, {0, 0, 1}},
      {"yaw about its own up under a rolled parent",
       roll,
       none,
       Vec3::Up(),
       Space::Self,
       {0, 1, 0},
       {-1, 0, 0}},
      {"yaw about the world's up under a rolled parent",
       roll,
       none,
       Vec3::Up(),
       Space::World,
       {1, 0, 0},
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform& base = engine.CreateObject("Base").transform();
    base.localRotation = c.parentRotation;
    Transform& turned = engine.CreateObject("Turned", &base).transform();
    turned.localRotation = c.start;
    Transform& byEuler = engine.CreateObject("ByEuler", &base).transform();
    byEuler.localRotation = c.start;
    turned.Rotate(c.axis, 90, c.space);
    // The angle-vector form must match the axis form. With a single nonzero angle, as in (90, 0,
    // 0), the order in which angles are applied cannot matter.
    byEuler.Rotate(c.axis * 90.0f, c.space);
    for (Transform* t : {&turned, &byEuler}) {
      EXPECT_TRUE(VecNear(t->forward(), c.forward)) << t->object().name;
      EXPECT_TRUE(VecNear(t->up(), c.up)) << t->object().name;
    }
  }

  Transform& walker = engine.CreateObject("Walker").transform();
  walker.SetRotation(yaw);
  // Its own forward is world x after the yaw, so this step goes to (1, 0, 0), while the same
  // vector in world space adds to z.
  walker.Translate({0, 0, 1}, Space::Self);
  EXPECT_TRUE(VecNear(walker.position(), {1, 0, 0}));
  walker.Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(VecNear(walker.position(), {1, 0, 1}));
  // The offset from the pivot, (1, 0, 0), turns to (0, 0, -1), which puts the walker at the
  // origin. Its facing turns by the same 90 degrees.
  walker.RotateAround({0, 0, 1}, Vec3::Up(), 90);
  EXPECT_TRUE(VecNear(walker.position(), {0, 0, 0}));
  EXPECT_TRUE(VecNear(walker.forward(), {0, 0, -1}));
}

}  // namespace
}  // namespace st
