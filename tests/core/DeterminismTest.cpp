// Two engines given the same seed, scene and input replay the same run.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Writes six decimals, so that numbers can be compared as part of the trace text. A longer result
// would be cut to fit the buffer.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// Rolls the engine's dice in every hook and lets the rolls decide what happens next.
class CoreDice : public Component {
 public:
  ST_COMPONENT(CoreDice)
  static void Describe(Fields<CoreDice>& f) { f.Field("spawnBelow", &CoreDice::spawnBelow); }
  // A roll from 0 up to 100 spawns when it is below this number, so 0 spawns nothing.
  int spawnBelow = 0;

  void Start() override { StartRoutine(Wander()); }
  void Update() override {
    int roll = engine().random().Range(0, 100);
    Note(engine(), object().name + ".roll " + std::to_string(roll));
    if (roll < spawnBelow) {
      SceneObject& spawned = engine().CreateObject(object().name + "Spawn" + std::to_string(roll));
      spawned.AddComponent<CoreProbe>();
      // A spawn draws one more number, which shifts the later rolls from the same generator. One
      // different roll therefore spreads through the rest of the run.
      engine().Destroy(spawned, engine().random().Range(0.05f, 0.3f));
    }
    if (engine().input().GetKeyDown("space")) Note(engine(), object().name + ".space");
  }
  void FixedUpdate() override {
    transform().Translate({engine().random().Range(-1.0f, 1.0f), 0, 0});
  }
  void OnGUI() override {
    // A click also brings a MouseUp, and each frame a Repaint; these are skipped, which leaves one
    // note per click.
    if (engine().guiEvent().type != InputEvent::Type::MouseDown) return;
    Vec2 at = engine().guiEvent().position;
    Note(engine(), object().name + ".click " + Fixed(at.x) + "," + Fixed(at.y) +
                       " x=" + Fixed(transform().position().x));
  }

 private:
  Routine Wander() {
    for (;;) {
      // Draws a new wait on each pass; the loop has no end of its own.
      co_await Seconds{engine().random().Range(0.05f, 0.2f)};
      Note(engine(), object().name + ".wander t=" + Fixed(engine().time().time));
    }
  }
};

// Starts from an empty trace and a fresh engine, and returns a copy because the next run clears
// the shared trace.
std::vector<std::string> PlayRun(uint64_t seed) {
  Trace().clear();
  EngineOptions options;
  options.seed = seed;
  Engine engine(options);
  MustLoad(engine, SceneFixture("core_dice.json"));
  for (int frame = 1; frame <= 60; ++frame) {
    if (frame == 5) engine.input().Click({10, 20});
    if (frame == 12) engine.input().Click({300, 40});
    if (frame == 20) engine.input().SetKey("space", true);
    if (frame == 21) engine.input().SetKey("space", false);
    // Every third frame is twice as long, so the run covers uneven steps.
    engine.Frame(frame % 3 == 0 ? 1 / 30.0f : 1 / 60.0f);
  }
  return Trace();
}

TEST(DeterminismTest, SameSeedSceneAndInputGiveTheSameTrace) {
  RegisterCoreTypes();
  Types().Register<CoreDice>();
  std::vector<std::string> first = PlayRun(5);
  std::vector<std::string> second = PlayRun(5);
  // The control run: without it, an engine that ignored its seed would pass.
  std::vector<std::string> other = PlayRun(6);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other) << "the trace depends on the seed";
  // The run exercised what it is meant to: spawns, destruction, clicks, keys and routines.
  Trace() = first;
  EXPECT_FALSE(Matching({"Spawn", ".Awake"}).empty());
  EXPECT_FALSE(Matching({"Spawn", ".OnDisable"}).empty());
  // Two clicks, each noted by two dice objects.
  EXPECT_EQ(Matching({".click "}).size(), 4u);
  // The key is held until frame 21, but counts as newly pressed in frame 20 only, once for each of
  // the two objects.
  EXPECT_EQ(Matching({".space@20"}).size(), 2u);
  EXPECT_FALSE(Matching({".wander"}).empty());
}

}  // namespace
}  // namespace st
