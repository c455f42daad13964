// PlayerAnimationC: the clip each movement picks in walk and run mode, the walk/run toggle with
// its top speeds and mana figures, and the hold on ground clips after a jump.
#include <gtest/gtest.h>

#include <string>

#include "game/player/CharacterMotorC.h"
#include "game/player/PlayerAnimationC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/physics/CharacterController.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

constexpr float kDt = 0.05f;

class PlayerAnimationCTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MustLoad(engine_, SceneFixture("creatureanim_clips.json")));
    Frames(1, 0, 0);
  }

  st::SceneObject& Creature() { return *engine_.FindByPath("Creature"); }
  st::Animation& Clips() { return *Creature().GetComponent<st::Animation>(); }
  PlayerAnimationC& Anim() { return *Creature().GetComponent<PlayerAnimationC>(); }
  StatusC& Status() { return *Creature().GetComponent<StatusC>(); }
  float TopSpeed() { return Creature().GetComponent<CharacterMotorC>()->movement.maxForwardSpeed; }

  // Frames with the axes held; the motor is off, so the test says whether the creature is down.
  void Frames(int count, float h, float v, bool grounded = true) {
    engine_.input().SetAxis("Horizontal", h);
    engine_.input().SetAxis("Vertical", v);
    for (int i = 0; i < count; ++i) {
      Creature().GetComponent<st::CharacterController>()->collisionFlags =
          grounded ? st::kCollidedBelow : st::kCollidedNone;
      engine_.Frame(kDt);
    }
  }
  void TapA() {
    engine_.input().SetKey("a", true);
    engine_.input().SetKey("a", false);
  }
  // The clip the creature has faded fully into (a fade lasts 0.3 s).
  std::string Shown() {
    for (const char* name : {"creature_idle", "creature_run", "creature_walk",
                             "creature_strafe_right", "creature_strafe_left", "creature_back"})
      if (Clips().IsPlaying(name) && Clips()[name].weight == 1) return name;
    return "none";
  }

  st::Engine engine_{st::coretest::ContentOptions()};
};

TEST_F(PlayerAnimationCTest, FirstActiveSetsClipSpeedsAndPutsHurtOnItsLayer) {
  EXPECT_FLOAT_EQ(Clips()["creature_run"].speed, 1.25f);
  EXPECT_FLOAT_EQ(Clips()["creature_walk"].speed, 0.75f);
  EXPECT_FLOAT_EQ(Clips()["creature_strafe_left"].speed, 0.75f);
  EXPECT_FLOAT_EQ(Clips()["creature_strafe_right"].speed, 0.75f);
  EXPECT_FLOAT_EQ(Clips()["creature_back"].speed, 0.5f);
  EXPECT_EQ(Clips()["creature_hurt"].layer, 5);
  EXPECT_EQ(Anim().mainModel.get(), &Creature());  // no attack trigger: its own object
  EXPECT_EQ(Anim().player.get(), &Creature());

  Anim().AnimationSpeedSet();  // a weapon's clips: strafes take the run speed
  EXPECT_FLOAT_EQ(Clips()["creature_strafe_left"].speed, 1.25f);
  EXPECT_FLOAT_EQ(Clips()["creature_strafe_right"].speed, 1.25f);
  EXPECT_FLOAT_EQ(Clips()["creature_walk"].speed, 0.75f);
}

TEST_F(PlayerAnimationCTest, EachMovementPicksItsClipInWalkAndRunMode) {
  const struct {
    float h, v;
    const char* walkMode;
    const char* runMode;
  } cases[] = {
      {1, 0, "creature_strafe_right", "creature_run"},
      {0.02f, 0, "creature_strafe_right", "creature_run"},
      {-1, 0, "creature_strafe_left", "creature_run"},
      {-0.05f, 1, "creature_walk", "creature_run"},  // a small left push falls through to forward
      {0, 1, "creature_walk", "creature_run"},
      {1, 1, "creature_strafe_right", "creature_run"},  // sideways wins over forward
      {0, -1, "creature_back", "creature_back"},        // the run clip never replaces back
      {0, -0.05f, "creature_idle", "creature_idle"},
      {0, 0, "creature_idle", "creature_idle"},
  };
  for (bool run : {false, true}) {
    Anim().change = run;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(run ? "run " : "walk ") + std::to_string(c.h) + "," +
                   std::to_string(c.v));
      Frames(10, c.h, c.v);
      EXPECT_EQ(Shown(), run ? c.runMode : c.walkMode);
    }
  }
}

TEST_F(PlayerAnimationCTest, TappingATogglesTheTopSpeedOncePerPress) {
  EXPECT_FALSE(Anim().change);
  EXPECT_FLOAT_EQ(TopSpeed(), 3.0f);
  TapA();
  Frames(1, 0, 0);
  EXPECT_TRUE(Anim().change);
  EXPECT_FLOAT_EQ(TopSpeed(), 7.0f);

  engine_.input().SetKey("a", true);  // held for four frames: one flip, not four
  Frames(4, 0, 0);
  engine_.input().SetKey("a", false);
  Frames(1, 0, 0);
  EXPECT_FALSE(Anim().change);
  EXPECT_FLOAT_EQ(TopSpeed(), 3.0f);

  // Something else (a sprint) may write the field; the toggle writes it back every frame.
  Creature().GetComponent<CharacterMotorC>()->movement.maxForwardSpeed = 12;
  Frames(1, 0, 0);
  EXPECT_FLOAT_EQ(TopSpeed(), 3.0f);
}

TEST_F(PlayerAnimationCTest, ManaDrainsOnlyStrafingLeftInRunModeAndRefillsStandingStill) {
  const struct {
    bool run;
    float h, v;
    float manaBefore;
    int frames;
    float manaAfter;
  } cases[] = {
      {true, -1, 0, 50, 10, 50 - 10 * 0.04f},
      {false, -1, 0, 50, 10, 50},
      {true, 1, 0, 50, 10, 50},
      {true, 0, 1, 50, 10, 50},
      {true, 0, -1, 50, 10, 50},
      {true, 0, 0, 50, 10, 50 + 10 * 0.06f},
      {false, 0, 0, 99.99f, 5, 100.05f},  // one refill past 100, then it stops
      {true, -1, 0, 0.1f, 5, 0},          // never below empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v) + " from " +
                 std::to_string(c.manaBefore));
    Anim().change = c.run;
    Status().mana = c.manaBefore;
    Frames(c.frames, c.h, c.v);
    EXPECT_NEAR(Status().mana, c.manaAfter, 1e-3);
  }
}

TEST_F(PlayerAnimationCTest, AfterAJumpIdleWaitsASecondButDirectionsPlayAtOnce) {
  Frames(10, 0, 1);
  ASSERT_EQ(Shown(), "creature_walk");
  Frames(40, 0, 0, /*grounded=*/false);  // two seconds in the air: nothing changes clips
  EXPECT_FALSE(Anim().changeAnim);
  EXPECT_EQ(Shown(), "creature_walk");
  float mana = Status().mana = 50;

  Frames(19, 0, 0);  // landed, standing still: idle is still held off, and mana stays
  EXPECT_FALSE(Anim().changeAnim);
  EXPECT_EQ(Shown(), "creature_walk");
  EXPECT_FLOAT_EQ(Status().mana, mana);
  Frames(10, 0, 0);
  EXPECT_TRUE(Anim().changeAnim);
  EXPECT_EQ(Shown(), "creature_idle");

  Frames(2, 0, 0, /*grounded=*/false);
  Frames(10, 0, -1);  // just landed: back plays at once
  EXPECT_FALSE(Anim().changeAnim);
  EXPECT_EQ(Shown(), "creature_back");
}

}  // namespace
