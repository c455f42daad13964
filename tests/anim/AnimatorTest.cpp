// The parameter-driven animator on the player's controller (content/animators/player.json),
// loaded from a scene file and driven by the engine loop, and the controller file's errors.
#include <gtest/gtest.h>

#include "host/anim/Animator.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using coretest::SceneFixture;

// The frame step makes the controller's times come out in whole frames: the 0.2 s fade takes 4,
// the 0.5 s flinch 10 and the 0.6 s lunge 12. Another step changes the frame counts in the tests
// below.
constexpr float kDt = 0.05f;

// Notes each hook with its frame, and where the body stood when the animator had moved.
class AnimatorMoveProbe : public Component {
 public:
  ST_COMPONENT(AnimatorMoveProbe)
  static void Describe(Fields<AnimatorMoveProbe>&) {}

  void Update() override { Note("Update"); }
  void OnAnimatorMove() override {
    Note("OnAnimatorMove");
    // An object without a "Body" child still notes the hook but adds no position, so movedBody can
    // be shorter than the list of moves.
    if (Transform* body = transform().Find("Body")) movedBody.push_back(body->localPosition);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void Note(const char* hook) {
    // An entry reads like "Update@12". The order test builds the same text to find a hook in one
    // given frame, so both must change together.
    hooks.push_back(std::string(hook) + "@" + std::to_string(engine().time().frameCount));
  }

  // In call order over the whole run and never cleared; an entry's index therefore tells which
  // hook came first.
  std::vector<std::string> hooks;
  std::vector<Vec3> movedBody;
};

// Each test gets a new engine with the scene loaded and one frame already run. The helpers look
// objects up by path and dereference the result at once, so the paths and components they name
// must be in the scene.
class AnimatorTest : public ::testing::Test {
 protected:
  // The scene holds this component, so its type has to be registered before SetUp loads the first
  // scene.
  static void SetUpTestSuite() { Types().Register<AnimatorMoveProbe>(); }
  void SetUp() override {
    // A failed load ends SetUp here, and gtest then skips the test body, which would otherwise
    // dereference objects that do not exist.
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, SceneFixture("anim_animator.json")));
    Frames(1);
  }

  static EngineOptions Options() {
    return coretest::ContentOptions();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kDt);
  }
  Animator& Player() { return *engine_.FindByPath("Player")->GetComponent<Animator>(); }
  AnimatorMoveProbe& Probe(const char* path) {
    return *engine_.FindByPath(path)->GetComponent<AnimatorMoveProbe>();
  }
  Vec3 Body() { return engine_.FindByPath("Player/Body")->transform().localPosition; }
  std::string State(int layer) {
    // Makes a string of its own, because the state info it reads from is gone when the statement
    // ends.
    return std::string(Player().GetCurrentAnimatorStateInfo(layer).name);
  }
  size_t Clips(int layer) { return Player().GetCurrentAnimatorClipInfo(layer).size(); }

  Engine engine_{Options()};
};

TEST_F(AnimatorTest, StartsInTheDefaultStatesNamedBareOrWithTheirLayer) {
  EXPECT_EQ(Player().layerCount(), 2);
  AnimatorStateInfo base = Player().GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(base.IsName("Idle"));
  EXPECT_TRUE(base.IsName("Base.Idle"));
  EXPECT_FALSE(base.IsName("Attack.Idle"));
  EXPECT_FALSE(base.IsName("Walk"));
  EXPECT_FLOAT_EQ(base.length, 1);
  // SetUp ran one frame of 0.05 s on a clip of length 1, so the normalized time is 0.05 / 1.
  EXPECT_FLOAT_EQ(base.normalizedTime, kDt);
  EXPECT_EQ(State(1), "Ready");
  EXPECT_EQ(Clips(1), 0u);  // a state without a clip plays none
}

TEST_F(AnimatorTest, ParametersPickTheStateAndAFadePlaysTwoClips) {
  Player().SetFloat("moveVerticalState", 0.5f);
  Frames(1);
  // The new state counts as the current one from the frame that takes the transition, while the
  // fade has only begun.
  EXPECT_EQ(State(0), "Walk");
  EXPECT_TRUE(Player().IsInTransition(0));
  AnimatorClipList fading = Player().GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(fading.size(), 2u);
  // The clip fading in comes first and the one fading out second; the weight read below through
  // index 0 is thus that of "walk".
  EXPECT_EQ(fading[0].clip->name, "walk");
  EXPECT_EQ(fading[1].clip->name, "idle");
  // The frame that took the transition adds no fade time, so these two give 0.1 / 0.2 = 0.5 as the
  // weight.
  Frames(2);  // 0.1 s of the 0.2 s fade
  EXPECT_NEAR(Player().GetCurrentAnimatorClipInfo(0)[0].weight, 0.5f, 1e-4);
  // Five frames since the start make 0.25 s, past the end of the fade, and the idle clip drops out
  // of the list.
  Frames(3);
  EXPECT_FALSE(Player().IsInTransition(0));
  EXPECT_EQ(Clips(0), 1u);

  // Walk goes on to Run only while the integer says the bare-handed weapon.
  Player().SetInteger("weaponType", 1);
  Player().SetFloat("moveVerticalState", 1);
  Frames(2);
  EXPECT_EQ(State(0), "Walk");
  Player().SetInteger("weaponType", 0);
  Frames(1);
  EXPECT_EQ(State(0), "Run");
  EXPECT_EQ(Player().GetInteger("weaponType"), 0);
  EXPECT_EQ(Player().GetFloat("moveVerticalState"), 1);

  // One transition at a time: a layer leaves its state only once the fade into it is done.
  Player().SetFloat("moveVerticalState", 0);
  // The fade into Run began in the frame that took it. Three frames bring it to 0.15 s, so Run
  // stays although the parameter already asks for less.
  Frames(3);
  EXPECT_EQ(State(0), "Run");
  Frames(2);
  EXPECT_EQ(State(0), "Walk");
  // The way down goes through Walk, whose own fade must end before Idle can be taken.
  Frames(5);
  EXPECT_EQ(State(0), "Idle");
}

TEST_F(AnimatorTest, ExitTimeHoldsAStateUntilItsClipHasPlayed) {
  Player().SetBool("hurtState", true);
  Frames(1);
  EXPECT_EQ(State(0), "Hurt");
  // With the flag cleared right after Hurt began, only the exit time can be what holds the state.
  Player().SetBool("hurtState", false);
  EXPECT_FALSE(Player().GetBool("hurtState"));
  Frames(8);  // 0.4 s of the 0.5 s flinch
  EXPECT_EQ(State(0), "Hurt");
  // Eight frames of 0.05 s are 0.4 s, and 0.4 / 0.5 = 0.8 of the clip.
  EXPECT_NEAR(Player().GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4);
  Frames(2);
  EXPECT_EQ(State(0), "Idle");
}

TEST_F(AnimatorTest, ATriggerPlaysTheUpperLayerOverTheBaseOnce) {
  Player().SetFloat("moveVerticalState", 0.5f);
  // Half a second is enough for the fade into Walk to end, so the height checked next comes from
  // the walk clip.
  Frames(10);  // walking
  EXPECT_GT(Body().y, 1.001f);

  Player().SetTrigger("attack");
  Frames(7);  // taken in the first frame, the lunge at 0.3 s: half a metre forward, the walk hidden
  EXPECT_EQ(State(1), "Lunge");
  EXPECT_NEAR(Body().z, 0.5f, 1e-4);
  EXPECT_NEAR(Body().y, 1, 1e-4);

  int frames = 0;  // back to Ready once the lunge has played its 0.6 s
  // The lunge stood at 0.3 s, and six more frames bring it to 0.6 s. The limit of 20 ends the loop
  // if the state is never left.
  for (; State(1) == "Lunge" && frames < 20; ++frames) Frames(1);
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(Clips(1), 1u);  // the lunge fading out; Ready has no clip
  // A full second passes, time enough for a second lunge if the trigger were still set.
  Frames(20);  // the trigger was used up
  EXPECT_EQ(State(1), "Ready");
  EXPECT_GT(Body().y, 1.001f);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownNamesAreLoggedOnce) {
  Player().Play("Run", 0, 0.5f);
  EXPECT_EQ(State(0), "Run");
  EXPECT_FALSE(Player().IsInTransition(0));
  // No frame has run since Play, so the state and its start at half the clip took effect within
  // the call.
  EXPECT_NEAR(Player().GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);

  Player().Play("Dance");
  Player().Play("Dance");
  // This parameter exists but holds a float, which gives a different message from a name that is
  // not there at all.
  Player().SetBool("moveVerticalState", true);
  Player().SetBool("flying", true);
  EXPECT_EQ(State(0), "Run");
  const char* expected[] = {
      "Animator on \"Player\": no state \"Dance\" in animators/player",
      "Animator on \"Player\": not a bool parameter: \"moveVerticalState\" in animators/player",
      "Animator on \"Player\": no parameter \"flying\" in animators/player",
  };
  for (const char* line : expected) EXPECT_TRUE(engine_.log().Contains(line)) << line;
  size_t dance = 0;
  // Adds 1 for a line that mentions the name, so two failed calls must leave a sum of 1.
  for (const std::string& line : engine_.log().lines()) dance += line.find("Dance") != std::string::npos;
  EXPECT_EQ(dance, 1u);
}

TEST_F(AnimatorTest, OnAnimatorMoveFollowsThePoseOfTheFrameBeforeLateHooks) {
  Player().SetFloat("moveVerticalState", 0.5f);
  Frames(10);
  AnimatorMoveProbe& probe = Probe("Player");
  const std::string frame = "@" + std::to_string(engine_.time().frameCount);
  const auto at = [&](const std::string& entry) {
    // Gives the entry's index, or the length of the list if it is missing; a missing
    // OnAnimatorMove therefore fails the second comparison below.
    return std::find(probe.hooks.begin(), probe.hooks.end(), entry) - probe.hooks.begin();
  };
  EXPECT_LT(at("Update" + frame), at("OnAnimatorMove" + frame));
  EXPECT_LT(at("OnAnimatorMove" + frame), at("LateUpdate" + frame));
  ASSERT_FALSE(probe.movedBody.empty());
  // The last position noted in the hook equals the one after the frame, so nothing moved the body
  // in between.
  EXPECT_EQ(probe.movedBody.back(), Body());  // the body had its pose for this frame already
  EXPECT_GT(Body().y, 1.001f);
  EXPECT_TRUE(Probe("Dummy").movedBody.empty());  // no controller: the animator does nothing
}

TEST(AnimatorControllerTest, BadControllersFailNamingTheFileAndThePlace) {
  coretest::TempDir content;
  // A real clip lets "clips/step" resolve, so the cases that use it fail only for their own
  // mistake.
  content.Write("clips/step.json", R"({"length": 1})");
  // Wraps the given states and transitions in a controller with one layer and one parameter of
  // each kind the cases need: a bool, a float and a trigger.
  auto layer = [](const std::string& states, const std::string& transitions) {
    return R"({"parameters": {"run": false, "speed": 0.0, "jump": "trigger"},
               "layers": [{"name": "Base", "states": )" + states +
           R"(, "transitions": )" + transitions + "}]}";
  };
  const std::string two = R"([{"name": "Idle", "clip": "clips/step"}, {"name": "Run"}])";
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {
      {layer(two, R"([{"from": "Idle", "to": "Jump", "when": ["run"]}])"),
       "layers[0] (\"Base\"), transitions[0] \"to\": no state \"Jump\""},
      {layer(two, R"([{"from": "Idle", "to": "Run", "when": ["fast"]}])"),
       "transitions[0] \"when\": no parameter \"fast\""},
      {layer(two, R"([{"from": "Idle", "to": "Run", "when": ["run > 1"]}])"),
       "\"run > 1\" compares a bool or trigger"},
      {layer(two, R"([{"from": "Idle", "to": "Run", "when": ["speed"]}])"),
       "\"speed\" tests a number as a bool"},
      {layer(two, R"([{"from": "Idle", "to": "Run", "when": ["speed >"]}])"),
       "\"speed >\" compares with no number"},
      {layer(two, R"([{"from": "Idle", "to": "Run"}])"),
       "transitions[0] has neither conditions (\"when\") nor an \"exitTime\""},
      {layer(R"([{"name": "Idle", "clip": "clips/missing"}])", "[]"),
       "states[0] \"clip\": "},
      {layer(R"([{"name": "Idle"}, {"name": "Idle"}])", "[]"),
       "states[1]: a second state named \"Idle\""},
      {R"({"parameters": {"run": "yes"}, "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
       "parameter \"run\" must be false/true (a bool)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    auto file = content.Write("animators/bad.json", c.file);
    auto controller = AnimatorController::Load(file, "animators/bad");
    // The error may be read only when loading failed, so a controller that loads ends the test
    // here.
    ASSERT_FALSE(controller);
    EXPECT_NE(controller.error().find(file.string()), std::string::npos) << controller.error();
    EXPECT_NE(controller.error().find(c.reason), std::string::npos) << controller.error();
  }
}

}  // namespace
}  // namespace st
