// PlayerInputControllerC: double-tap dodge rolls, sprint stamina and recovery, the stamina bar,
// and the move input relative to the creature's facing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/player/CharacterMotorC.h"
#include "game/player/PlayerInputControllerC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/gui/Gui.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// Feeds axes, keys and buttons to a creature frame by frame and checks how the input component,
// the motor and the status component change together. Rolls and sprints spend the same stamina
// pool, and their end sets recover, after which stamina refills following a wait. Time moves only
// through Run, so a duration is a count of frames of 1/60 s. Fresh rebuilds the engine and must
// come before any change to the components, since it replaces them. Several tests loop until a
// flag drops, with a frame limit so that a flag that never drops cannot hang the run.
constexpr float kDt = 1.0f / 60;

class PlayerInputTest : public testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new engine with the scene just loaded, so one case of a table leaves nothing to the next.
  void Fresh() {
    // The assignment destroys the old engine along with its scene, so the raw pointers below are
    // fetched again each time.
    engine_ = std::make_unique<st::Engine>(st::coretest::ContentOptions());
    ASSERT_NO_FATAL_FAILURE(MustLoad(*engine_, SceneFixture("playerinput_creature.json")));
    creature_ = engine_->FindByPath("Creature");
    ASSERT_TRUE(creature_);
    input_ = creature_->GetComponent<PlayerInputControllerC>();
    motor_ = creature_->GetComponent<CharacterMotorC>();
    status_ = creature_->GetComponent<StatusC>();
    // Lands on the floor, well past the first tap window after the start.
    Run(60);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kDt);
  }
  st::Input& Keys() { return engine_->input(); }
  // Pushes an axis for one frame and lets it go in the next.
  void Tap(const std::string& axis, float value) {
    // The axis has to be seen back at 0 for a frame, or the next push would look like the same
    // press being held.
    Keys().SetAxis(axis, value);
    Run(1);
    Keys().SetAxis(axis, 0);
    Run(1);
  }
  // Two taps whose presses are `gap` frames apart (at least 2); the second one stays pressed.
  void DoubleTap(const std::string& first, float firstValue, const std::string& second,
                 float secondValue, int gap) {
    // Tap uses two frames, so gap - 2 more bring the second press exactly gap frames after the
    // first. For a gap of 12 the presses fall on frames 1 and 13, which is 0.2 s.
    Tap(first, firstValue);
    Run(gap - 2);
    Keys().SetAxis(second, secondValue);
    Run(1);
  }
  // Returns the rectangles in the order they were drawn, leaving out labels and other commands.
  std::vector<st::Rect> DrawnTextures() {
    std::vector<st::Rect> rects;
    for (const auto& command : engine_->gui().lastDrawList().commands)
      if (command.kind == st::GuiDrawCommand::Kind::Texture) rects.push_back(command.rect);
    return rects;
  }

  std::unique_ptr<st::Engine> engine_;
  st::SceneObject* creature_ = nullptr;
  PlayerInputControllerC* input_ = nullptr;
  CharacterMotorC* motor_ = nullptr;
  StatusC* status_ = nullptr;
};

TEST_F(PlayerInputTest, SecondTapInsideTheWindowRolls) {
  struct Case {
    const char* what;
    const char* first;
    float firstValue;
    const char* second;
    float secondValue;
    int gap;  // frames of 1/60 s between the two presses
    float stamina;
    bool rolls;
    st::Vec3 dir;  // set by every tap inside the window, even one refused for stamina
  };
  // The window has two ends: 0.05 s is too soon, 0.2 s rolls, 0.35 s and 0.45 s are too late. The
  // late left tap still expects a forward dir, because a tap outside the window leaves the
  // direction as it was. Forward then left does roll, to the left, so the time of the last tap is
  // kept once for both axes and not per direction.
  const Case cases[] = {
      {"forward 0.05 s", "Vertical", 1, "Vertical", 1, 3, 100, false, {0, 0, 1}},
      {"forward 0.2 s", "Vertical", 1, "Vertical", 1, 12, 100, true, {0, 0, 1}},
      {"forward 0.45 s", "Vertical", 1, "Vertical", 1, 27, 100, false, {0, 0, 1}},
      {"back 0.2 s", "Vertical", -1, "Vertical", -1, 12, 100, true, {0, 0, -1}},
      {"left 0.2 s", "Horizontal", -1, "Horizontal", -1, 12, 100, true, {-1, 0, 0}},
      {"left 0.35 s", "Horizontal", -1, "Horizontal", -1, 21, 100, false, {0, 0, 1}},
      {"right 0.2 s", "Horizontal", 1, "Horizontal", 1, 12, 100, true, {1, 0, 0}},
      {"forward then left: one shared tap time", "Vertical", 1, "Horizontal", -1, 12, 100, true,
       {-1, 0, 0}},
      {"left with too little stamina", "Horizontal", -1, "Horizontal", -1, 12, 20, false,
       {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    input_->stamina = c.stamina;
    DoubleTap(c.first, c.firstValue, c.second, c.secondValue, c.gap);
    // A roll shows in three places that must agree: the component's own flag, the status flag that
    // evades hits, and the motor's control, which is off while rolling.
    EXPECT_EQ(input_->dodging, c.rolls);
    EXPECT_EQ(status_->dodge, c.rolls);
    EXPECT_EQ(motor_->canControl, !c.rolls);
    // The default cost is 25, taken in full when the roll starts. A refused tap costs nothing.
    EXPECT_FLOAT_EQ(input_->stamina, c.rolls ? c.stamina - 25 : c.stamina);
    EXPECT_TRUE(st::VecNear(input_->dir, c.dir));
    // The second press restarts the timing even when it was refused, so a third tap is measured
    // from it.
    EXPECT_NEAR(input_->lastTime, engine_->time().time, 1e-4);
  }
}

TEST_F(PlayerInputTest, RollNeedsTheStaminaItCosts) {
  struct Case {
    const char* what;
    int cost;
    float stamina;
    bool rolls;
    float after;
  };
  const Case cases[] = {
      {"cost above what is left", 40, 30, false, 30},
      {"cheap roll on little stamina", 10, 20, true, 10},
      {"exactly what is left", 25, 25, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // The cost is changed from its default, so that a fixed limit of 25 would fail the first two
    // rows. The last row shows that stamina equal to the cost is enough and may drop to 0.
    input_->dodgeRollSetting.staminaUse = c.cost;
    input_->stamina = c.stamina;
    DoubleTap("Vertical", 1, "Vertical", 1, 12);
    EXPECT_EQ(input_->dodging, c.rolls);
    EXPECT_FLOAT_EQ(input_->stamina, c.after);
  }
}

TEST_F(PlayerInputTest, RollCarriesTheCreatureAlongItsFacingAndEvadesEveryHit) {
  // The roll direction is local to the creature: forward, turned by a yaw of 90 degrees, becomes
  // world +x. Movement along z would mean the facing was ignored.
  creature_->transform().SetEulerAngles({0, 90, 0});  // forward is world +x
  DoubleTap("Vertical", 1, "Vertical", 1, 12);
  ASSERT_TRUE(input_->dodging);
  Keys().SetAxis("Vertical", 0);
  Keys().SetAxis("Horizontal", -1);  // the stick has no effect during a roll
  const st::Vec3 start = creature_->transform().position();
  int frames = 0;
  while (input_->dodging && frames < 60) {
    // A hit is tried before each step of the roll, so a single frame without protection would show
    // here and in the health check below.
    EXPECT_EQ(status_->OnDamage(40, 0), "Evaded");
    Run(1);
    ++frames;
  }
  const st::Vec3 moved = creature_->transform().position() - start;
  EXPECT_EQ(status_->health, 100);
  EXPECT_NEAR(moved.x, 8 * 0.5f, 0.5f);  // 8 units a second for half a second
  EXPECT_NEAR(moved.z, 0, 0.2f);
  EXPECT_FALSE(status_->dodge);
  EXPECT_TRUE(motor_->canControl);
  // The end of a roll starts the recovery wait from 0, as the end of a sprint does.
  EXPECT_TRUE(input_->recover);
  EXPECT_FLOAT_EQ(input_->recoverStamina, 0);
}

TEST_F(PlayerInputTest, RollPlaysItsClipTheWayTheCreatureAnimates) {
  struct Case {
    const char* what;
    bool useMecanim;
    bool clipPlays;
  };
  const Case cases[] = {
      {"named clips: on the model, layer 18", false, true},
      {"animator without its component: rolls without a clip", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ASSERT_EQ(input_->mainModel.get(), engine_->FindByPath("Creature/Model"));  // from StatusC
    // Set after Fresh and before the taps, since the roll chooses how to animate when it starts.
    input_->useMecanim = c.useMecanim;
    DoubleTap("Vertical", 1, "Vertical", 1, 12);
    // Checked in both rows: a missing animation component must not stop the roll itself.
    EXPECT_TRUE(input_->dodging);
    Run(1);
    auto* animation = input_->mainModel->GetComponent<st::Animation>();
    EXPECT_EQ(animation->IsPlaying("spin"), c.clipPlays);
    if (c.clipPlays) {
      EXPECT_EQ(animation->State("spin")->layer, 18);
    }
  }
}

TEST_F(PlayerInputTest, SprintDrainsAtMostOnePointPerUseStaminaAndStopsAtZero) {
  Keys().SetKey("left shift", true);
  Keys().SetAxis("Vertical", 1);
  Run(2);
  ASSERT_TRUE(input_->sprint);
  // Sprinting doubles both limits from 6 to 12. They must return to 6 when it ends, or the
  // creature would stay fast without paying for it.
  EXPECT_FLOAT_EQ(motor_->movement.maxForwardSpeed, 12);
  EXPECT_FLOAT_EQ(motor_->movement.maxSidewaysSpeed, 12);

  int frames = 0;
  float lowest = input_->stamina;
  while (input_->sprint && frames < 1000) {
    Run(1);
    ++frames;
    // The lowest value is tracked frame by frame, because stamina that dipped below 0 and was then
    // corrected would not show in the final reading.
    lowest = std::min(lowest, input_->stamina);
  }
  // This is a lower bound only: 100 points at 25 a second take 4 s. The drain may be slower, since
  // its steps fall on whole frames.
  EXPECT_GE(frames * kDt, 4.0f);  // 100 points at no more than 25 a second
  EXPECT_FLOAT_EQ(input_->stamina, 0);
  EXPECT_GE(lowest, 0);
  EXPECT_TRUE(input_->recover);
  EXPECT_FLOAT_EQ(motor_->movement.maxForwardSpeed, 6);
  EXPECT_FLOAT_EQ(motor_->movement.maxSidewaysSpeed, 6);
  Run(30);  // still exhausted: shift stays held but no new sprint starts
  EXPECT_FALSE(input_->sprint);
}

TEST_F(PlayerInputTest, SprintEndsOnEachOfItsReasonsAndStartsRecovery) {
  struct Case {
    const char* what;
    const char* key;     // released to end it, or nullptr
    const char* button;  // pressed to end it, or nullptr
    float vertical;      // the stick afterwards
  };
  // Each row changes one thing and leaves the others in the sprinting position. The stick is left
  // at 0.01 and not at 0, so a tiny deflection must also count as letting go.
  const Case cases[] = {
      {"stick let go", nullptr, nullptr, 0.01f},
      {"shift released", "left shift", nullptr, 1},
      {"Fire1", nullptr, "Fire1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Keys().SetKey("left shift", true);
    Keys().SetAxis("Vertical", 1);
    Run(10);
    ASSERT_TRUE(input_->sprint);
    input_->canSprint = false;  // so the held shift cannot start the next sprint at once
    if (c.key) Keys().SetKey(c.key, false);
    if (c.button) Keys().SetButton(c.button, true);
    Keys().SetAxis("Vertical", c.vertical);
    Run(1);
    EXPECT_FALSE(input_->sprint);
    EXPECT_TRUE(input_->recover);
    // The wait counter starts again at 0 when the sprint ends, so recovery has its full delay
    // still to run.
    EXPECT_FLOAT_EQ(input_->recoverStamina, 0);
    EXPECT_FLOAT_EQ(motor_->movement.maxForwardSpeed, 6);
    if (c.button) Keys().SetButton(c.button, false);
    Keys().SetKey("left shift", false);
  }
}

TEST_F(PlayerInputTest, SprintRestartedAtOnceStillDrainsOnce) {
  Keys().SetKey("left shift", true);
  Keys().SetAxis("Vertical", 1);
  Run(10);
  // This frame both ends one sprint and begins another, which is the moment when a second drain
  // could start beside the first.
  Keys().SetButton("Fire1", true);  // ends the sprint; the held shift starts the next one
  Run(1);
  Keys().SetButton("Fire1", false);
  ASSERT_TRUE(input_->sprint);
  const float before = input_->stamina;
  Run(60);
  // Two drains at once could take up to 50 points in this second. The extra point allows for a
  // drain step that falls on the edge of the interval.
  EXPECT_LE(before - input_->stamina, 25 + 1);  // one second, one drain
}

TEST_F(PlayerInputTest, StaminaComesBackAfterTheDelayAPointAtATime) {
  Keys().SetKey("left shift", true);
  Keys().SetAxis("Vertical", 1);
  Run(60);
  Keys().SetKey("left shift", false);
  Run(1);
  ASSERT_FALSE(input_->sprint);
  ASSERT_TRUE(input_->recover);
  const float spent = input_->stamina;
  ASSERT_LT(spent, 100);

  // 80 frames plus the one in which the sprint ended still fall short of 1.4 s, so not a single
  // point may have come back.
  Run(80);  // 1.33 s: still inside the 1.4 s wait
  EXPECT_FLOAT_EQ(input_->stamina, spent);

  int frames = 0;
  while (input_->recover && frames < 1000) {
    const float was = input_->stamina;
    Run(1);
    ++frames;
    EXPECT_LE(input_->stamina - was, 1);  // at most a point a frame
  }
  EXPECT_FLOAT_EQ(input_->stamina, 100);
  EXPECT_FLOAT_EQ(input_->recoverStamina, 0);
  // Points return at least 0.02 s apart. With 75 left, for example, the missing 25 need no less
  // than 0.5 s.
  EXPECT_GE(frames * kDt, (100 - spent) * 0.02f);
}

TEST_F(PlayerInputTest, StaminaBarShowsOnlyWhileStaminaIsInUse) {
  EXPECT_TRUE(DrawnTextures().empty());  // idle and full
  Keys().SetKey("left shift", true);
  Keys().SetAxis("Vertical", 1);
  Run(30);
  ASSERT_TRUE(input_->sprint);
  // The fill comes first and the frame after it. The fill is centred for its full width, (1280 -
  // 300) / 2 = 490, and shrinks from the right: at 80 stamina it is 240 wide. The frame adds 3 on
  // each side, giving 306 by 16, and doesn't shrink.
  const std::vector<st::Rect> drawn = DrawnTextures();
  ASSERT_EQ(drawn.size(), 2u);
  // Screen 1280 x 720: the fill 300 pixels wide when full, the frame 3 pixels around it.
  EXPECT_EQ(drawn[0], (st::Rect{490, 600, input_->stamina * 3, 10}));
  EXPECT_EQ(drawn[1], (st::Rect{487, 597, 306, 16}));
  // Named just above its frame.
  int labels = 0;
  // The labels are counted, so one drawn twice fails as well as one that is missing.
  for (const auto& command : engine_->gui().lastDrawList().commands)
    if (command.kind == st::GuiDrawCommand::Kind::Label && command.text == "STAMINA") {
      ++labels;
      EXPECT_EQ(command.rect, (st::Rect{487, 577, 306, 18}));
    }
  EXPECT_EQ(labels, 1);
}

TEST_F(PlayerInputTest, MoveInputFollowsTheFacingWithSquaredDeflection) {
  struct Case {
    const char* what;
    float yaw, h, v;
    st::Vec3 move;
  };
  // The direction is first limited to length 1, then scaled by the square of the deflection and
  // turned by the yaw. A half push gives 0.5 * 0.5 = 0.25, and right while facing back is world
  // -x. A full diagonal has length 1.414, so it is cut to 1, or 0.70711 on each axis.
  const Case cases[] = {
      {"forward", 0, 0, 1, {0, 0, 1}},
      {"forward facing +x", 90, 0, 1, {1, 0, 0}},
      {"right facing +x", 90, 1, 0, {0, 0, -1}},
      {"half deflection facing back", 180, 0.5f, 0, {-0.25f, 0, 0}},
      {"diagonal stays at most 1", 0, 1, 1, {0.70711f, 0, 0.70711f}},
      {"half forward", 0, 0, 0.5f, {0, 0, 0.25f}},
      {"still", 45, 0, 0, {0, 0, 0}},
  };
  // The rows push the axes in quick succession on one scene, and two of them close together could
  // count as a double tap. A roll would then take control away from the motor.
  input_->dodgeRollSetting.canDodgeRoll = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    creature_->transform().SetEulerAngles({0, c.yaw, 0});
    Keys().SetAxis("Horizontal", c.h);
    Keys().SetAxis("Vertical", c.v);
    Run(1);
    EXPECT_TRUE(st::VecNear(motor_->inputMoveDirection, c.move, 1e-3f));
  }
}

TEST_F(PlayerInputTest, FrozenCreatureStopsSteeringButKeepsItsJumpInput) {
  Keys().SetButton("Jump", true);
  Keys().SetAxis("Vertical", 1);
  Run(1);
  ASSERT_TRUE(motor_->inputJump);
  status_->freeze = true;
  // The button is let go while the creature is frozen. The motor's jump input must keep its last
  // value until the freeze ends, and the first frame after that reads the button again and clears
  // it.
  Keys().SetButton("Jump", false);
  Run(2);
  EXPECT_TRUE(st::VecNear(motor_->inputMoveDirection, {0, 0, 0}));
  EXPECT_TRUE(motor_->inputJump);
  status_->freeze = false;
  Run(1);
  EXPECT_FALSE(motor_->inputJump);
}

// Uses a scene of its own and no fixture. One frame is run before the mode is read, so the
// components have had their first update.
TEST(PlayerInputTrigger, TakesTheAnimationModeFromTheAttackController) {
  st::Engine engine{st::coretest::ContentOptions()};
  ASSERT_NO_FATAL_FAILURE(MustLoad(engine, SceneFixture("playerinput_trigger.json")));
  engine.Frame(kDt);
  EXPECT_FALSE(engine.FindByPath("Creature")->GetComponent<PlayerInputControllerC>()->useMecanim);
}

}  // namespace
