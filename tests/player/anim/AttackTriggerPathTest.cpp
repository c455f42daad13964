// Both animation modes on creatures that carry an attack trigger: the main model comes from
// it, the mode flag goes to it, and its casting and flinch freeze the animator's movement.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/AttackTriggerC.h"
#include "game/player/PlayerAnimationC.h"
#include "game/player/PlayerMecanimAnimationC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/physics/CharacterController.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// Runs two creatures from one scene, Clips playing animation clips and Params feeding an animator,
// and checks what each exchanges with its attack trigger. The fixture loads the scene and runs one
// idle frame, so the links between components can be read from the start of a test. Tests then set
// flags on a trigger, hold the input axes through Frames and read the outcome from the animation
// component or the animator's parameters.
constexpr float kDt = 0.05f;

class AttackTriggerPathTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside MustLoad returns only from MustLoad; the macro ends SetUp as well,
    // before Frames looks up objects that were not loaded.
    ASSERT_NO_FATAL_FAILURE(MustLoad(engine_, SceneFixture("creatureanim_trigger.json")));
    Frames(1, 0, 0);
  }

  // The path must exist in the scene, since the result is dereferenced unchecked.
  st::SceneObject& Object(const char* path) { return *engine_.FindByPath(path); }
  AttackTriggerC& Trigger(const char* creature) {
    return *Object(creature).GetComponent<AttackTriggerC>();
  }
  st::Animator& Params() { return *Object("Params/Model").GetComponent<st::Animator>(); }
  PlayerMecanimAnimationC& Mecanim() {
    return *Object("Params").GetComponent<PlayerMecanimAnimationC>();
  }

  void Frames(int count, float h, float v) {
    engine_.input().SetAxis("Horizontal", h);
    engine_.input().SetAxis("Vertical", v);
    for (int i = 0; i < count; ++i) {
      // Both creatures are marked as standing on the ground before every frame, so no frame
      // depends on the flags the last one left.
      for (const char* creature : {"Clips", "Params"})
        Object(creature).GetComponent<st::CharacterController>()->collisionFlags =
            st::kCollidedBelow;
      engine_.Frame(kDt);
    }
  }

  st::Engine engine_{st::coretest::ContentOptions()};
};

TEST_F(AttackTriggerPathTest, EachModeTakesItsModelFromTheTriggerAndTellsItTheMode) {
  EXPECT_FALSE(Trigger("Clips").useMecanim);  // was true in the scene
  EXPECT_TRUE(Trigger("Params").useMecanim);
  EXPECT_EQ(Object("Clips").GetComponent<PlayerAnimationC>()->mainModel.get(), &Object("Clips/Model"));
  EXPECT_EQ(Mecanim().mainModel.get(), &Object("Params/Model"));
  EXPECT_EQ(Mecanim().animator.get(), &Params());

  Frames(10, 0, 1);  // the clips play on the model, not the creature's own object
  st::Animation& clips = *Object("Clips/Model").GetComponent<st::Animation>();
  EXPECT_TRUE(clips.IsPlaying("creature_walk"));
}

TEST_F(AttackTriggerPathTest, CastingOrFlinchingHoldsTheMovementParameters) {
  const struct {
    bool casting, flinching;
    bool hurt;
  } cases[] = {{true, false, false}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.casting) + std::to_string(c.flinching));
    // Clearing both flags lets the next frame write 0.5 and 1. The three frames after it push the
    // axes to -1, so any parameter that is not held would show it.
    Trigger("Params").isCasting = false;
    Trigger("Params").flinch = false;
    Frames(1, 0.5f, 1);
    Trigger("Params").isCasting = c.casting;
    Trigger("Params").flinch = c.flinching;
    Frames(3, -1, -1);
    EXPECT_EQ(Mecanim().attacking, c.casting);
    EXPECT_EQ(Mecanim().flinch, c.flinching);
    // Follows the flinch alone: casting holds the movement too but must not set it.
    EXPECT_EQ(Params().GetBool("hurt"), c.hurt);
    EXPECT_FLOAT_EQ(Params().GetFloat("horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Params().GetFloat("vertical"), 1);
  }
  Trigger("Params").isCasting = false;
  Trigger("Params").flinch = false;
  Frames(1, -1, -1);
  EXPECT_FALSE(Params().GetBool("hurt"));
  // The same input that was ignored above now gets through, so the hold ends with the flags.
  EXPECT_FLOAT_EQ(Params().GetFloat("vertical"), -1);
}

}  // namespace
