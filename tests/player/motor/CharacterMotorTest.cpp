// The character motor in small fixture scenes: jumps, the early-press window, the fall cap,
// walking speeds, the slope curve, steep-slope sliding, ledges and the frozen-frame guard.
#include <cmath>

#include "tests/player/motor/MotorTestSupport.h"

namespace motortest {
namespace {

using st::Vec3;

// Highest point above the rest height reached by a jump whose button is held for `holdSeconds`.
float JumpRise(MotorTest& t, float holdSeconds) {
  t.Run(0.5f);  // settle on the floor
  float rest = t.Height();
  float highest = rest;
  float pressed = t.Now();
  t.motor->inputJump = true;
  for (int i = 0; i < 200; ++i) {
    t.motor->inputJump = t.Now() - pressed < holdSeconds;
    t.Step();
    highest = std::max(highest, t.Height());
  }
  return highest - rest;
}

TEST_F(MotorTest, ATapRisesTheBaseHeightAndAHeldJumpTheExtraToo) {
  struct Case {
    float holdSeconds;
    float expectedRise;
  } cases[] = {{0.01f, 1.0f}, {2.0f, 5.1f}};
  for (const Case& c : cases) {
    Load("motor_floor.json");
    float rise = JumpRise(*this, c.holdSeconds);
    EXPECT_NEAR(rise, c.expectedRise, c.expectedRise * 0.02f) << "held " << c.holdSeconds;
    EXPECT_EQ(probe->jumps, 1);
    EXPECT_EQ(probe->lands, 1);
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_FALSE(motor->IsJumping());
  }
}

// Drops the hero onto the floor with the button pressed `early` seconds before the landing
// found by a first drop without it; returns whether it jumped.
bool JumpsWhenPressedEarly(MotorTest& t, float early) {
  t.Load("motor_floor.json");
  t.hero->transform().SetPosition({0, 3, 0});
  float dropped = t.Now();
  while (t.probe->lands == 0 && t.Now() - dropped < 3) t.Step();
  float fallTime = t.Now() - dropped;

  t.Load("motor_floor.json");
  t.hero->transform().SetPosition({0, 3, 0});
  dropped = t.Now();
  for (int i = 0; i < 100; ++i) {
    float stepTime = t.Now() + st::Time::kFixedDeltaTime - dropped;  // of the step about to run
    t.motor->inputJump = stepTime >= fallTime - early - 1e-4f;
    t.Step();
  }
  return t.probe->jumps > 0;
}

TEST_F(MotorTest, AJumpPressedShortlyBeforeLandingTakesOffOnLanding) {
  EXPECT_TRUE(JumpsWhenPressedEarly(*this, 0.15f));
  EXPECT_FALSE(JumpsWhenPressedEarly(*this, 0.25f));
}

TEST_F(MotorTest, FallingIsCappedAtTheMaximumFallSpeed) {
  Load("motor_floor.json");
  hero->transform().SetPosition({0, 150, 0});
  float fastest = 0;
  for (int i = 0; i < 200; ++i) {
    float before = Height();
    Step();
    fastest = std::max(fastest, (before - Height()) / st::Time::kFixedDeltaTime);
  }
  EXPECT_NEAR(fastest, 20, 0.01);
  EXPECT_NEAR(motor->movement.velocity.y, -20, 0.01);
}

TEST_F(MotorTest, JumpingIntoACeilingEndsTheHeldLiftAtOnce) {
  Load("motor_ceiling.json");
  Run(0.5f);
  motor->inputJump = true;  // held throughout
  bool touched = false;
  for (int i = 0; i < 100 && !touched; ++i) {
    Step();
    touched = motor->IsJumping() && motor->IsTouchingCeiling();
  }
  ASSERT_TRUE(touched);
  // The ceiling is told of within the skin before it stops the rise, one step at most.
  for (int i = 0; i < 2 && motor->jumping.holdingJumpButton; ++i) Step();
  EXPECT_FALSE(motor->jumping.holdingJumpButton);
  EXPECT_LT(Now() - motor->jumping.lastStartTime, 0.5f);  // well inside the held-lift time
  Run(1);
  EXPECT_LT(Height(), 1.01f);
  EXPECT_TRUE(motor->IsGrounded());
}

TEST_F(MotorTest, DesiredSpeedFollowsInputLengthFacingAndSlope) {
  struct Case {
    Vec3 input;
    Vec3 velocity;  // the current velocity, whose rise picks the slope factor
    float expectedSpeed;
  } cases[] = {
      {{0, 0, 0.5f}, {}, 3.0f},                    // half-strength forward
      {{0, 0, 1}, {0, 1, 1}, 3.0f},                 // rising at 45 degrees: half
      {{0, 0, 1}, {0, 1, 0}, 0.0f},                 // straight up: none
      {{0, 0, 1}, {0, -1, 1}, 6.0f},                // downhill: full
      {{1, 0, 0}, {}, 2.0f},                        // sideways top speed below
      {{0, 0, -1}, {}, 4.0f},                       // backward top speed below
  };
  Load("motor_floor.json");
  Run(0.2f);
  motor->movement.maxSidewaysSpeed = 2;
  motor->movement.maxBackwardsSpeed = 4;
  for (const Case& c : cases) {
    motor->inputMoveDirection = c.input;
    motor->movement.velocity = c.velocity;
    EXPECT_NEAR(st::Length(motor->GetDesiredHorizontalVelocity()), c.expectedSpeed, 1e-4)
        << c.input.x << "," << c.input.z << " at " << c.velocity.y;
  }
  EXPECT_NEAR(motor->movement.slopeSpeedMultiplier.Evaluate(45), 0.5f, 1e-6);
}

TEST_F(MotorTest, HalfForwardInputWalksAtHalfTheTopSpeed) {
  Load("motor_floor.json");
  motor->inputMoveDirection = {0, 0, 0.5f};
  Run(1);
  EXPECT_NEAR(st::Length(motor->movement.velocity), 3.0f, 0.01);
  EXPECT_TRUE(motor->IsGrounded());
  // Letting go brakes to a stop and stays pressed to the floor.
  motor->inputMoveDirection = {};
  Run(0.5f);
  EXPECT_NEAR(st::Length(motor->movement.velocity), 0, 1e-3);
  EXPECT_NEAR(Height(), 0, 0.02);
}

TEST_F(MotorTest, GroundSteeperThanTheSlopeLimitSlidesDownhillAtTheSlidingSpeed) {
  Load("motor_slope.json");
  Run(0.6f);  // land on the ramp and reach full speed
  EXPECT_TRUE(motor->IsSliding());
  Vec3 from = hero->transform().position();
  Run(0.2f);
  Vec3 travelled = hero->transform().position() - from;
  EXPECT_TRUE(motor->IsSliding());
  EXPECT_NEAR(st::Length(travelled) / 0.2f, 15, 0.3);
  EXPECT_LT(travelled.z, 0);  // downhill
  EXPECT_LT(travelled.y, 0);
}

TEST_F(MotorTest, WalkingOffALedgeFallsAndLandsOnceEach) {
  Load("motor_ledge.json");
  Run(0.2f);
  EXPECT_EQ(probe->falls, 0);
  motor->inputMoveDirection = {0, 0, 1};
  float before = Height();
  for (int i = 0; i < 100 && probe->falls == 0; ++i) {
    before = Height();
    Step();
  }
  ASSERT_EQ(probe->falls, 1);
  EXPECT_FALSE(motor->IsGrounded());
  // Lifted back by the press-down: the step that left the ground dropped no further than its
  // own fall speed takes it, not the press-down of 0.3.
  EXPECT_GT(Height(), before - 0.02f);
  motor->inputMoveDirection = {};
  Run(2);
  EXPECT_EQ(probe->falls, 1);
  EXPECT_EQ(probe->lands, 1);
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_NEAR(Height(), -2, 0.02);
}

TEST_F(MotorTest, AFrozenFrameMovesNothingAndKeepsTheVelocity) {
  Load("motor_floor.json");
  motor->useFixedUpdate = false;
  motor->inputMoveDirection = {0, 0, 1};
  Run(0.5f);
  Vec3 velocity = motor->movement.velocity;
  Vec3 position = hero->transform().position();
  ASSERT_GT(velocity.z, 1);
  engine.SetTimeScale(0);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(motor->movement.velocity, velocity);
  EXPECT_EQ(hero->transform().position(), position);
  engine.SetTimeScale(1);
  Step();
  EXPECT_TRUE(std::isfinite(motor->movement.velocity.z));
  EXPECT_GT(hero->transform().position().z, position.z);
}

TEST_F(MotorTest, SetVelocityLaunchesAndTellsTheObject) {
  Load("motor_floor.json");
  Run(0.2f);
  motor->SetVelocity({0, 5, 0});
  EXPECT_FALSE(motor->IsGrounded());
  EXPECT_EQ(probe->externals, 1);
  Run(0.1f);
  EXPECT_GT(Height(), 0.3f);
}

TEST_F(MotorTest, AMovingPlatformCarriesTheCharacterAndAJumpKeepsItsVelocity) {
  Load("motor_platform.json");
  Run(1);
  EXPECT_NEAR(hero->transform().position().x, 2, 0.1);
  EXPECT_NEAR(motor->movingPlatform.platformVelocity.x, 2, 0.01);
  EXPECT_EQ(motor->movingPlatform.activePlatform.get(),
            &engine.FindByPath("Platform")->transform());
  // A jump takes the platform's velocity along and lands back on the platform.
  motor->inputJump = true;
  Step();
  motor->inputJump = false;
  EXPECT_NEAR(motor->movement.frameVelocity.x, 2, 0.01);
  Run(1);
  EXPECT_EQ(probe->lands, 1);
  EXPECT_NEAR(hero->transform().position().x - engine.FindByPath("Platform")->transform().position().x,
              0, 0.15);
}

TEST_F(MotorTest, TheSlopeCurveIsCubicHermiteWithTheKeysTangents) {
  struct Case {
    st::Curve curve;
    float time;
    float expected;
  } cases[] = {
      {st::Curve{{{0, 0, 0, 0}, {1, 1, 0, 0}}}, 0.25f, 0.15625f},  // flat tangents: smoothstep
      {st::Curve{{{0, 0, 1, 1}, {1, 1, 1, 1}}}, 0.25f, 0.25f},     // unit tangents: a line
      {st::Curve{{{0, 0, 0, 0}, {2, 0, 0, 0}}}, 5.0f, 0.0f},       // held past the end
      {CharacterMotorC::CharacterMotorMovement{}.slopeSpeedMultiplier, 45, 0.5f},
      {CharacterMotorC::CharacterMotorMovement{}.slopeSpeedMultiplier, -45, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5) << c.time;
}

TEST_F(MotorTest, WithoutAControllerTheMotorSaysSoOnceAndStandsStill) {
  for (bool fixed : {false, true}) {
    Load("motor_no_controller.json");
    engine.log().Clear();
    motor->useFixedUpdate = fixed;
    motor->inputMoveDirection = {0, 0, 1};
    motor->inputJump = true;
    Run(0.5f);
    int said = 0;
    for (const std::string& line : engine.log().lines())
      said += line == "CharacterMotorC on Hero has no CharacterController to move";
    EXPECT_EQ(said, 1) << (fixed ? "per physics step" : "per frame");
    EXPECT_EQ(hero->transform().position(), Vec3{});
    EXPECT_FALSE(motor->IsSliding());
    EXPECT_EQ(probe->jumps, 0);
  }
}

}  // namespace
}  // namespace motortest
