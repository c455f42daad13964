// The scenery movers in a fixture scene: scrolling water, spinning and bobbing objects and a
// popup that removes itself, all on game time.
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenery/WaterGroup.h"
#include "host/render/MeshRenderer.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// An exact binary fraction, so game time adds up without rounding.
constexpr float kFrame = 0.125f;

// Each test gets a new engine with the scene loaded afresh, so game time starts at zero and frame
// counts can be turned into exact times.
class SceneryMoversTest : public testing::Test {
 protected:
  void SetUp() override { MustLoad(engine, SceneFixture("scenery_movers.json")); }

  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  // The path is dereferenced without a check, so a renamed object in the scene crashes the test
  // instead of failing it.
  st::SceneObject& At(const char* path) { return *engine.FindByPath(path); }
  st::Vec2 Offset(st::SceneObject& surface) {
    return surface.GetComponent<st::MeshRenderer>()->textureOffset;
  }
  // The surface named `name` below `parent`, active or not, in scene order.
  std::vector<st::SceneObject*> Named(const char* parent, const char* name) {
    std::vector<st::SceneObject*> found;
    // A lambda cannot name itself, so it is handed to itself as the first argument in order to
    // recurse. A parent comes before its children, and the starting object is compared too.
    auto walk = [&](auto& self, st::SceneObject& at) -> void {
      if (at.name == name) found.push_back(&at);
      for (const auto& child : at.children()) self(self, *child);
    };
    walk(walk, At(parent));
    return found;
  }

  st::Engine engine;
};

TEST_F(SceneryMoversTest, WaterScrollsItsActiveSurfacesByGameTime) {
  Run(8);  // one second
  WaterGroup& lake = *At("Lake").GetComponent<WaterGroup>();
  ASSERT_EQ(lake.waterWavePlains.size(), 2u) << "the active surfaces, nested ones too";
  std::vector<st::SceneObject*> surfaces = Named("Lake", "Surface");
  ASSERT_EQ(surfaces.size(), 4u);
  for (st::SceneObject* surface : surfaces) {
    SCOPED_TRACE(surface->path() + (surface->activeInHierarchy() ? "" : " (inactive)"));
    // The active surfaces scroll by 0.5 and -1 in one second. The two inactive ones are not in the
    // group's list and must still be at zero.
    const st::Vec2 want = surface->activeInHierarchy() ? st::Vec2{0.5f, -1} : st::Vec2{};
    EXPECT_FLOAT_EQ(Offset(*surface).x, want.x);
    EXPECT_FLOAT_EQ(Offset(*surface).y, want.y);
  }
  EXPECT_FLOAT_EQ(Offset(At("Lake/Sand")).x, 0) << "other names are left alone";

  // A surface that goes away is skipped; the others go on. A frozen game holds the water.
  engine.Destroy(*lake.waterWavePlains[0]);
  // A second second brings the remaining surface to 1.0 and -2.0. It keeps index 1, since the
  // destroyed one's entry stays in the list.
  Run(8);
  EXPECT_FLOAT_EQ(Offset(*lake.waterWavePlains[1]).x, 1.0f);
  engine.SetTimeScale(0);
  Run(8);
  EXPECT_FLOAT_EQ(Offset(*lake.waterWavePlains[1]).x, 1.0f);
  EXPECT_FLOAT_EQ(Offset(*lake.waterWavePlains[1]).y, -2.0f);
}

// Sixty short frames and twenty-four long ones both make one second, so the offsets must agree.
// The check against 0.5 rules out agreement because neither of them moved; the tolerance is there
// because these frame lengths are not exact in binary.
TEST_F(SceneryMoversTest, WaterDoesNotDriftWithTheFrameRate) {
  Run(60, 1.0f / 60);
  st::Engine other;
  MustLoad(other, SceneFixture("scenery_movers.json"));
  for (int i = 0; i < 24; ++i) other.Frame(1.0f / 24);
  const st::Vec2 fast = Offset(*At("Lake").GetComponent<WaterGroup>()->waterWavePlains[0]);
  const st::Vec2 slow = Offset(*other.FindByPath("Lake")->GetComponent<WaterGroup>()->waterWavePlains[0]);
  EXPECT_NEAR(fast.x, slow.x, 1e-4);
  EXPECT_NEAR(fast.y, slow.y, 1e-4);
  EXPECT_NEAR(fast.x, 0.5, 1e-4);
}

TEST_F(SceneryMoversTest, BrokenWaterGroupsSayWhatIsWrongOnce) {
  // Ten frames give a message that is repeated in each frame the chance to show up more than once.
  Run(10);
  const struct Case {
    const char* group;
    const char* line;
  } cases[] = {
      {"Puddle", "Puddle | nameToFind is null."},
      {"Puddle", "Puddle | contains no active object named \"\" to scroll."},
      {"Pond", "Pond | contains no active object named \"Missing\" to scroll."},
      {"Marsh", "Marsh | Marsh/Reed has no MeshRenderer, so its texture cannot scroll."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto& lines = engine.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 1);
  }
  // The total equals the number of rows, so any further line, from the lake or elsewhere, fails
  // the test.
  EXPECT_EQ(engine.log().lines().size(), std::size(cases)) << "the lake is well formed";
  EXPECT_TRUE(At("Puddle").GetComponent<WaterGroup>()->waterWavePlains.empty())
      << "an empty name matches no unnamed object";
  EXPECT_FLOAT_EQ(Offset(**At("Puddle").children().begin()).x, 0);
}

TEST_F(SceneryMoversTest, SpinnersTurnAboutTheirOwnAxesAndHoldWhileFrozen) {
  struct Case {
    const char* name;
    float yawAfterOneSecond;
  } cases[] = {{"Windmill", 90}, {"Turntable", 45}, {"Still", 0}};
  Run(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const st::Quat want = st::Quat::Euler(0, c.yawAfterOneSecond, 0);
    // The turned forward vectors are compared and not the quaternions, since a quaternion and its
    // negative are the same rotation.
    EXPECT_TRUE(st::VecNear(At(c.name).transform().rotation() * st::Vec3::Forward(),
                            want * st::Vec3::Forward()));
  }
  engine.SetTimeScale(0);
  Run(8);
  EXPECT_TRUE(st::VecNear(At("Windmill").transform().rotation() * st::Vec3::Forward(),
                          st::Quat::Euler(0, 90, 0) * st::Vec3::Forward()));
}

TEST_F(SceneryMoversTest, TheFloatReversesInTheFrameAfterItsDuration) {
  // 5 units a second, 0.625 a frame: up for nine frames (the ninth reverses), then down.
  struct Case {
    // The counts run from the start of the test. The float begins at 2, reaches 2 + 9 x 0.625 =
    // 7.625 in frame 9, is back at 2 in frame 18 and rises again in frame 19.
    int frames;
    float y;
  } cases[] = {{8, 7.0f}, {9, 7.625f}, {10, 7.0f}, {18, 2.0f}, {19, 2.625f}};
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Only the difference is run, here 8, 1, 1, 8 and 1 frames, because the rows share one engine.
    Run(c.frames - ran);
    ran = c.frames;
    EXPECT_NEAR(At("Float").transform().position().y, c.y, 1e-4);
  }
}

TEST_F(SceneryMoversTest, ThePopupGoesAfterItsDurationOfGameTime) {
  Run(4);  // first active in frame 1 at 0.125 s: due at 0.625 s
  ASSERT_NE(engine.FindByPath("Popup"), nullptr);
  engine.SetTimeScale(0);
  // Eight frozen frames would be a full second, far past the due time, if the popup did not count
  // in game time.
  Run(8);
  ASSERT_NE(engine.FindByPath("Popup"), nullptr) << "a frozen game keeps it";
  engine.SetTimeScale(1);
  // Four frames made 0.5 s, so this fifth one reaches exactly 0.625 s.
  Run(1);
  EXPECT_EQ(engine.FindByPath("Popup"), nullptr);
}

}  // namespace
