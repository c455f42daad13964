// Named-clip animation on a model loaded from a scene file and driven by the engine loop:
// play, cross-fade, queue, stop, layers, and the clip files' pose format.
#include <gtest/gtest.h>

#include <sstream>

#include "app/RunCommand.h"
#include "host/anim/Animation.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using coretest::SceneFixture;

constexpr float kDt = 0.05f;  // every frame of these tests; clip times are multiples of it

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, SceneFixture("anim_creature.json")));
    Frames(1);  // the creature starts and plays its first clip
  }

  static EngineOptions Options() {
    return coretest::ContentOptions();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kDt);
  }
  Animation& Creature() { return *engine_.FindByPath("Creature")->GetComponent<Animation>(); }
  Transform& Body() { return engine_.FindByPath("Creature/Body")->transform(); }

  Engine engine_{Options()};
};

TEST_F(AnimationTest, PlayAutomaticallyStartsTheFirstClipOnly) {
  EXPECT_TRUE(Creature().IsPlaying("idle"));
  EXPECT_FLOAT_EQ(Creature()["idle"].time, kDt);
  Animation& still = *engine_.FindByPath("Still")->GetComponent<Animation>();
  EXPECT_FALSE(still.isPlaying());
  EXPECT_EQ(Creature().stateCount(), 6u);
  EXPECT_FLOAT_EQ(Creature()["run"].length, 0.5f);
  EXPECT_EQ(Creature()["sway"].wrapMode, WrapMode::PingPong);
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightsOverTheFadeTimeAndStopsTheOldClip) {
  ASSERT_TRUE(Creature().CrossFade("walk", 0.3f));
  const struct {
    int frames;  // since the cross-fade
    float walk, idle;
    float bodyY;  // walk lifts the body 0.1 m at 0.5 s, linearly; idle poses nothing
  } cases[] = {
      {2, 1 / 3.0f, 2 / 3.0f, 1 + 0.02f / 3},
      {3, 0.5f, 0.5f, 1 + 0.5f * 0.03f},
      {5, 5 / 6.0f, 1 / 6.0f, 1 + 5 / 6.0f * 0.05f},
  };
  int done = 0;
  for (const auto& c : cases) {
    Frames(c.frames - done);
    done = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_NEAR(Creature()["walk"].weight, c.walk, 1e-4);
    EXPECT_NEAR(Creature()["idle"].weight, c.idle, 1e-4);
    EXPECT_TRUE(Creature().IsPlaying("idle"));
    EXPECT_NEAR(Body().localPosition.y, c.bodyY, 1e-4);
  }
  Frames(2);
  EXPECT_FALSE(Creature().IsPlaying("idle"));
  EXPECT_EQ(Creature()["walk"].weight, 1);
  EXPECT_EQ(Creature()["idle"].weight, 0);
}

TEST_F(AnimationTest, AHigherLayerOverridesTheLowerOnesByItsWeight) {
  Creature().Play("walk");
  Frames(5);  // walk at 0.25 s: the body 5 cm up
  EXPECT_NEAR(Body().localPosition.y, 1.05f, 1e-4);

  Creature()["hurt"].layer = 1;
  Creature().Play("hurt");  // stops only its own layer
  Frames(5);                // hurt at 0.25 s: 20 degrees back, the walk hidden
  EXPECT_TRUE(Creature().IsPlaying("walk"));
  EXPECT_NEAR(Body().localPosition.y, 1, 1e-4);
  EXPECT_NEAR(mathf::DeltaAngle(0, Body().localEulerAngles().x), -20, 1e-2);

  Creature()["hurt"].weight = 0.5f;  // half the hurt, half the walk (at 0.55 s: 9 cm)
  Frames(1);
  EXPECT_NEAR(Body().localPosition.y, 1 + 0.5f * 0.09f, 1e-4);
  EXPECT_NEAR(mathf::DeltaAngle(0, Body().localEulerAngles().x), -0.5f * 16, 1e-2);

  Frames(4);  // hurt plays once and ends at 0.5 s; the walk shows again
  EXPECT_FALSE(Creature().IsPlaying("hurt"));
  EXPECT_NEAR(Body().localPosition.y, 1 + 0.1f * (1 - 0.75f) / 0.5f, 1e-4);
  EXPECT_NEAR(mathf::DeltaAngle(0, Body().localEulerAngles().x), 0, 1e-2);
}

TEST_F(AnimationTest, QueuedClipsWaitForTheLayerOrCutInAtOnce) {
  Creature().Play("attack");  // plays once, 0.6 s
  Creature().PlayQueued("hurt");
  Frames(11);
  EXPECT_TRUE(Creature().IsPlaying("attack"));
  EXPECT_FALSE(Creature().IsPlaying("hurt"));
  Frames(1);  // attack ends at 0.6 s and hurt follows in the same frame
  EXPECT_FALSE(Creature().IsPlaying("attack"));
  EXPECT_TRUE(Creature().IsPlaying("hurt"));
  EXPECT_EQ(Creature()["hurt"].time, 0);

  Frames(4);
  Creature().PlayQueued("attack");  // would wait for hurt
  Creature().PlayQueued("hurt", QueueMode::PlayNow);  // starts hurt over, ahead of it
  EXPECT_EQ(Creature()["hurt"].time, 0);
  EXPECT_EQ(Creature()["hurt"].weight, 1);
  Frames(10);  // hurt ends at 0.5 s, then the queued attack plays
  EXPECT_TRUE(Creature().IsPlaying("attack"));
}

TEST_F(AnimationTest, StopEndsEveryClipAndTheQueueAndTheBodyReturnsToRest) {
  Creature().CrossFade("run", 0.2f);
  Creature().PlayQueued("attack");
  Frames(3);
  EXPECT_GT(Body().localPosition.y, 1.01f);
  Creature().Stop();
  EXPECT_FALSE(Creature().isPlaying());
  Frames(20);
  EXPECT_FALSE(Creature().isPlaying());  // the queued attack went too
  EXPECT_EQ(Body().localPosition.y, 1);
  EXPECT_NEAR(Body().localEulerAngles().x, 0, 1e-3);
}

TEST_F(AnimationTest, SpeedAndWrapModeDecideTimeAndEnd) {
  const struct {
    const char* clip;
    float speed;
    WrapMode wrap;
    int frames;
    bool playing;
    float normalized;
  } cases[] = {
      {"walk", 2, WrapMode::Loop, 12, true, 1.2f},   // 1.2 s of a 1 s loop
      {"attack", 1, WrapMode::Once, 12, false, 0},   // ended at 0.6 s and rewound
      {"attack", 1, WrapMode::Clamp, 20, true, 1 / 0.6f},  // holds its last pose
      {"sway", 0.5f, WrapMode::PingPong, 6, true, 0.15f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    AnimationState& state = Creature()[c.clip];
    state.speed = c.speed;
    state.wrapMode = c.wrap;
    Creature().Play(c.clip, PlayMode::StopAll);
    Frames(c.frames);
    EXPECT_EQ(Creature().IsPlaying(c.clip), c.playing);
    EXPECT_NEAR(state.normalizedTime(), c.normalized, 1e-4);
  }
}

TEST_F(AnimationTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
  Creature().Play("walk");
  EXPECT_FALSE(Creature().Play("dance"));
  EXPECT_FALSE(Creature().CrossFade("dance"));
  EXPECT_EQ(Creature().State("dance"), nullptr);
  EXPECT_TRUE(Creature().IsPlaying("walk"));
  size_t lines = 0;
  for (const std::string& line : engine_.log().lines())
    lines += line.find("no clip named \"dance\"") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(AnimationTest, AClipPosingAMissingChildIsLoggedWithItsObject) {
  SceneObject& bare = engine_.CreateObject("Bare");
  Animation& animation = bare.AddComponent<Animation>();
  animation.clips = {*engine_.assets().Load<AnimationClip>("clips/walk")};
  EXPECT_TRUE(animation.Play("walk"));
  EXPECT_TRUE(engine_.log().Contains(
      "Animation on \"Bare\": clip \"clips/walk\" poses \"Body\", which is not a child of it"));
  Frames(2);  // and plays on, posing nothing
  EXPECT_TRUE(animation.IsPlaying("walk"));
}

TEST(AnimationRunnerTest, TheRunnerShowsTheWalkBobbingTheBody) {
  std::ostringstream out, err;
  const int status = RunCommand({SceneFixture("anim_bob.json"), "--frames", "15", "--probe",
                                 "Walker/Body.localPosition", "--content", SMASHTOWN_CONTENT_DIR},
                                out, err);
  ASSERT_EQ(status, 0) << err.str();
  nlohmann::json value;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line);
    if (json.contains("probe")) value = json["value"];
  }
  ASSERT_TRUE(value.is_array()) << out.str();
  EXPECT_NEAR(value[1].get<double>(), 1.05, 1e-4);  // 0.25 s into the walk
}

TEST(AnimationClipTest, BadPosesFailNamingTheFileTheChildAndTheKey) {
  coretest::TempDir dir;
  const struct {
    const char* pose;
    const char* reason;
  } cases[] = {
      {R"({"Arm": {"position": [[0, 1, 2]]}})", "pose \"Arm\", \"position\" must be a list of [time, x, y, z] keys"},
      {R"({"Arm": {"rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}})", "pose \"Arm\", \"rotation\" has a key at 2 s, outside the clip's 0 to 1 s"},
      {R"({"Arm": {"position": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}})", "has keys out of time order at 0.2 s"},
      {R"({"Arm": {"scale": [[0, 1, 1, 1]]}})", "pose \"Arm\": unknown key \"scale\""},
      {R"({"Arm": [[0, 0, 0, 0]]})", "pose \"Arm\" must name a child"},
      {R"([])", "\"pose\" must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pose);
    auto file = dir.Write("clips/bad.json", std::string(R"({"length": 1, "pose": )") + c.pose + "}");
    auto clip = AnimationClip::Load(file, "clips/bad");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.error().find(file.string()), std::string::npos) << clip.error();
    EXPECT_NE(clip.error().find(c.reason), std::string::npos) << clip.error();
  }
}

TEST(AnimationClipTest, KeysInterpolateLinearlyAndHoldPastTheEnds) {
  const std::vector<PoseKey> keys{{0.2f, {0, 0, 0}}, {0.6f, {0, 4, -8}}};
  const struct {
    float time;
    Vec3 value;
  } cases[] = {{0, {0, 0, 0}}, {0.3f, {0, 1, -2}}, {0.6f, {0, 4, -8}}, {5, {0, 4, -8}}};
  for (const auto& c : cases)
    EXPECT_TRUE(Approximately(AnimationClip::Sample(keys, c.time), c.value, 1e-5f)) << c.time;
}

}  // namespace
}  // namespace st
