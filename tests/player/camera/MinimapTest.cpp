// The minimap camera following the player and its on-off switch.
#include <gtest/gtest.h>

#include "game/player/MinimapCameraC.h"
#include "game/player/MinimapOnOffC.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Checks a camera that tracks the player from above and the key that switches it off and on. SetUp
// loads the scene and runs one frame, so the camera is already over the creature when a test
// starts. The tests then move the creature or press the key, step the engine and read the camera's
// position or active flag.
constexpr float kFrame = 0.02f;

class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<st::Engine>(st::coretest::ContentOptions());
    st::coretest::MustLoad(*engine, st::coretest::SceneFixture("camera_minimap.json"));
    engine->Frame(kFrame);
    cam = engine->FindByPath("MinimapCam");
    follower = cam->GetComponent<MinimapCameraC>();
    toggle = engine->FindByPath("Minimap")->GetComponent<MinimapOnOffC>();
    creature = &engine->FindByPath("Creature")->transform();
  }
  // The key is down for one frame and up for the next, so that a second call counts as a new
  // press.
  void PressM() {
    engine->input().SetKey("m", true);
    engine->Frame(kFrame);
    engine->input().SetKey("m", false);
    engine->Frame(kFrame);
  }

  std::unique_ptr<st::Engine> engine;
  st::SceneObject* cam = nullptr;
  MinimapCameraC* follower = nullptr;
  MinimapOnOffC* toggle = nullptr;
  st::Transform* creature = nullptr;
};

TEST_F(MinimapTest, FollowsThePlayerAtItsOwnHeight) {
  EXPECT_TRUE(st::VecNear(cam->transform().position(), {3, 50, 4}));
  // The creature's height changes as well, from its starting value to 3, yet the camera must stay
  // at 50 and copy only x and z.
  creature->SetPosition({-7, 3, 12});
  engine->Frame(kFrame);
  EXPECT_TRUE(st::VecNear(cam->transform().position(), {-7, 50, 12}));
  EXPECT_LT(st::Angle(cam->transform().rotation(), st::Quat::Euler(90, 0, 0)), 0.01f);
}

TEST_F(MinimapTest, FindTargetTakesThePlayerOnlyWhenNoneIsSet) {
  follower->target = nullptr;
  creature->SetPosition({5, 0, 5});
  engine->Frame(kFrame);
  EXPECT_TRUE(st::VecNear(cam->transform().position(), {3, 50, 4}));  // nothing to follow
  follower->FindTarget();
  EXPECT_EQ(follower->target.get(), creature);
  st::Transform& other = engine->FindByPath("Minimap")->transform();
  follower->target = &other;
  follower->FindTarget();
  EXPECT_EQ(follower->target.get(), &other);
}

TEST_F(MinimapTest, MSwitchesTheMinimapOffAndOnAgain) {
  PressM();
  EXPECT_FALSE(cam->activeSelf());
  PressM();
  EXPECT_TRUE(cam->activeSelf());
}

TEST_F(MinimapTest, WithoutAMinimapCameraTheKeyDoesNothing) {
  // The key press and the direct call below must both cope with a null camera. cam still points to
  // the object, so its state can be read.
  toggle->minimapCam = nullptr;
  PressM();
  EXPECT_TRUE(cam->activeSelf());
  toggle->OnOffCamera();
  EXPECT_TRUE(cam->activeSelf());
}

}  // namespace
