// PlayerMecanimAnimationC: the axes, jump and hurt fed to the animator, states played by name,
// and what the component does when the creature carries no attack trigger.
#include <gtest/gtest.h>

#include <string>

#include "game/player/PlayerMecanimAnimationC.h"
#include "host/anim/Animator.h"
#include "host/physics/CharacterController.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// Loads one creature scene and steps the engine by hand, checking what the animation component
// writes to the Animator. Frames sets both axes and the ground contact, then advances; the tests
// read the result from the component's own flags, the Animator's parameters and the state on layer
// 0. The accessors look the creature up again on each call, so the fixture holds no pointers into
// the scene. SetUp runs one idle, grounded frame before a test body starts.
constexpr float kDt = 0.05f;

class PlayerMecanimAnimationCTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MustLoad(engine_, SceneFixture("creatureanim_mecanim.json")));
    Frames(1, 0, 0);
  }

  st::SceneObject& Creature() { return *engine_.FindByPath("Creature"); }
  st::Animator& Params() { return *Creature().GetComponent<st::Animator>(); }
  PlayerMecanimAnimationC& Anim() { return *Creature().GetComponent<PlayerMecanimAnimationC>(); }
  bool InState(std::string_view state) {
    return Params().GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  void Frames(int count, float h, float v, bool grounded = true) {
    engine_.input().SetAxis("Horizontal", h);
    engine_.input().SetAxis("Vertical", v);
    for (int i = 0; i < count; ++i) {
      // The flags are set again before each step, so the component sees the contact the test chose
      // and not one left over from the frame before.
      Creature().GetComponent<st::CharacterController>()->collisionFlags =
          grounded ? st::kCollidedBelow : st::kCollidedNone;
      engine_.Frame(kDt);
    }
  }

  st::Engine engine_{st::coretest::ContentOptions()};
};

TEST_F(PlayerMecanimAnimationCTest, WithoutAnAttackTriggerItUsesItsOwnObject) {
  EXPECT_EQ(Anim().mainModel.get(), &Creature());
  EXPECT_EQ(Anim().animator.get(), &Params());
  EXPECT_EQ(Anim().controller.get(), Creature().GetComponent<st::CharacterController>());
  Frames(3, 0, 0);
  EXPECT_FALSE(Anim().attacking);
  EXPECT_FALSE(Anim().flinch);
  EXPECT_FALSE(Params().GetBool("hurt"));
}

TEST_F(PlayerMecanimAnimationCTest, OnGroundTheAxesFeedTheMovementParameters) {
  const struct {
    float h, v;
    const char* state;
  } cases[] = {
      {0, 1, "Walk"}, {0, -1, "Back"}, {1, 0, "StrafeRight"}, {-1, 0, "StrafeLeft"}, {0, 0, "Idle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Ten frames of 0.05 s give the animator half a second to reach the state. The rows share one
    // scene, so each starts from the state of the row before, and the last must come back to Idle.
    Frames(10, c.h, c.v);
    EXPECT_FLOAT_EQ(Params().GetFloat("horizontal"), c.h);
    EXPECT_FLOAT_EQ(Params().GetFloat("vertical"), c.v);
    EXPECT_TRUE(InState(c.state));
  }
}

TEST_F(PlayerMecanimAnimationCTest, AirborneRaisesJumpAndLandingLowersIt) {
  // One grounded frame leaves vertical at 1. The airborne frames then push -1, so a reading of 1
  // shows that the old value was held.
  Frames(1, 0, 1);
  Frames(10, 0, -1, /*grounded=*/false);
  EXPECT_TRUE(Anim().jumping);
  EXPECT_TRUE(Params().GetBool("jump"));
  EXPECT_FLOAT_EQ(Params().GetFloat("vertical"), 1);  // not fed while in the air
  EXPECT_TRUE(InState("Jump"));

  Frames(1, 0, -1);
  EXPECT_FALSE(Anim().jumping);
  EXPECT_FALSE(Params().GetBool("jump"));
  EXPECT_FLOAT_EQ(Params().GetFloat("vertical"), -1);
}

TEST_F(PlayerMecanimAnimationCTest, AttackAnimationLowersJumpBeforePlayingTheState) {
  // Jump has to be raised first, or the check that AttackAnimation lowers it would pass without
  // proving anything.
  Frames(2, 0, 0, /*grounded=*/false);
  ASSERT_TRUE(Params().GetBool("jump"));
  Anim().AttackAnimation("creature_dodge_left");
  EXPECT_FALSE(Params().GetBool("jump"));
  EXPECT_TRUE(InState("creature_dodge_left"));

  // Sent by method name, so the argument is built as a std::string and not passed as a bare
  // literal.
  Creature().SendMessage("PlayAnim", std::string("creature_dodge_back"));
  EXPECT_TRUE(InState("creature_dodge_back"));

  Anim().SetWeaponType(2, "Idle");
  EXPECT_EQ(Params().GetInteger("weaponType"), 2);
  EXPECT_TRUE(InState("Idle"));
}

}  // namespace
