// The order in which components get their hooks over the frames of a small scene.
#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

size_t CountOf(const std::string& entry) {
  return static_cast<size_t>(std::count(Trace().begin(), Trace().end(), entry));
}

// Index of the first (or, with `last`, the last) entry of this hook in frame `frame`.
size_t FirstOf(const std::string& hook, uint64_t frame, bool last = false) {
  std::string suffix = "." + hook + "@" + std::to_string(frame);
  size_t at = std::string::npos;
  for (size_t i = 0; i < Trace().size(); ++i) {
    const std::string& entry = Trace()[i];
    if (entry.size() < suffix.size() ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    at = i;
    if (!last) break;
  }
  return at;
}

// Makes an object with a probe in its Update of frame 2.
class CoreHookSpawner : public Component {
 public:
  ST_COMPONENT(CoreHookSpawner)
  void Update() override {
    Note(engine(), "Spawner.Update");
    if (engine().time().frameCount == 2) engine().CreateObject("Spawned").AddComponent<CoreProbe>();
  }
};

// Adds a component to its own object and makes a child object, in its creation hook.
class CoreBuilder : public Component {
 public:
  ST_COMPONENT(CoreBuilder)
  void Awake() override {
    Note(engine(), "Builder.Awake");
    object().AddComponent<CoreProbe>().label = "Added";
    engine().CreateObject("Built", &transform()).AddComponent<CoreProbe>();
  }
};

class HookOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    Types().Register<CoreBuilder>();
    Trace().clear();
  }
  void LoadHooks() { MustLoad(engine, SceneFixture("core_hooks.json")); }
  Engine engine;
};

TEST_F(HookOrderTest, CreationEnableStartThenFrameHooks) {
  LoadHooks();
  engine.Frame(0.01f);  // too short for a fixed step
  engine.Frame(0.03f);  // 0.04 s in all: two fixed steps
  SCOPED_TRACE(Dump());

  for (const char* name : {"A", "Parent", "Child"}) {
    std::string n = name;
    const std::string chain[] = {n + ".Awake@0",       n + ".OnEnable@0",   n + ".Start@1",
                                 n + ".Update@1",      n + ".LateUpdate@1", n + ".OnGUI:Repaint@1",
                                 n + ".FixedUpdate@2", n + ".Update@2"};
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
      ASSERT_TRUE(Has(chain[i])) << chain[i];
      EXPECT_LT(IndexOf(chain[i]), IndexOf(chain[i + 1])) << chain[i] << " before " << chain[i + 1];
    }
    EXPECT_EQ(CountOf(n + ".Start@1"), 1u);
    EXPECT_EQ(CountOf(n + ".FixedUpdate@2"), 2u) << n;
    EXPECT_EQ(CountOf(n + ".FixedUpdate@1"), 0u) << "no fixed hook before the first-active hook";
  }
  // Creation hooks of the whole scene come before any first-active hook.
  EXPECT_LT(FirstOf("Awake", 0, true), FirstOf("Start", 1));
  EXPECT_LT(IndexOf("Parent.Awake@0"), IndexOf("Child.Awake@0"));
  // Within frame 2: fixed hooks, then per-frame, then late, then GUI.
  EXPECT_LT(FirstOf("FixedUpdate", 2, true), FirstOf("Update", 2));
  EXPECT_LT(FirstOf("Update", 2, true), FirstOf("LateUpdate", 2));
  EXPECT_LT(FirstOf("LateUpdate", 2, true), FirstOf("OnGUI:Repaint", 2));

  // Disabled in scene data, or on an inactive object: nothing past creation.
  EXPECT_TRUE(Has("B.Awake@0"));
  EXPECT_TRUE(Has("Sleeper.Awake@0"));
  EXPECT_TRUE(Matching({"B.", "Enable"}).empty());
  EXPECT_TRUE(Matching({"B.", "Start"}).empty());
  EXPECT_TRUE(Matching({"B.", "Update"}).empty());
  EXPECT_TRUE(Matching({"Sleeper.", "Enable"}).empty());
  EXPECT_TRUE(Matching({"Sleeper.", "Start"}).empty());
  EXPECT_TRUE(Matching({"Sleeper.", "Update"}).empty());
}

TEST_F(HookOrderTest, DisabledOrInactiveComponentsStartWhenEnabled) {
  LoadHooks();
  engine.Frame(1 / 60.0f);
  engine.Frame(1 / 60.0f);
  engine.FindByPath("B")->GetComponent<CoreProbe>()->SetEnabled(true);
  engine.FindByPath("Sleeper")->SetActive(true);
  EXPECT_TRUE(Has("B.OnEnable@2"));
  EXPECT_TRUE(Has("Sleeper.OnEnable@2"));
  EXPECT_FALSE(Has("B.Start@2"));
  engine.Frame(1 / 60.0f);
  SCOPED_TRACE(Dump());
  for (const char* name : {"B", "Sleeper"}) {
    std::string n = name;
    ASSERT_TRUE(Has(n + ".Start@3")) << n;
    EXPECT_LT(IndexOf(n + ".Start@3"), IndexOf(n + ".Update@3"));
    EXPECT_EQ(Matching({n + ".Update"}).size(), 1u) << n;
  }
}

TEST_F(HookOrderTest, ObjectsMadeDuringUpdateStartInTheNextFrame) {
  engine.CreateObject("Spawner").AddComponent<CoreHookSpawner>();
  for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0f);
  SCOPED_TRACE(Dump());
  // The creation and enable hooks run inside the Update that made it.
  ASSERT_TRUE(Has("Spawned.Awake@2"));
  EXPECT_EQ(IndexOf("Spawned.Awake@2"), IndexOf("Spawner.Update@2") + 1);
  EXPECT_EQ(IndexOf("Spawned.OnEnable@2"), IndexOf("Spawned.Awake@2") + 1);
  for (const char* hook : {"Start@2", "Update@2", "LateUpdate@2", "OnGUI:Repaint@2"})
    EXPECT_FALSE(Has(std::string("Spawned.") + hook)) << hook;
  ASSERT_TRUE(Has("Spawned.Start@3"));
  EXPECT_LT(IndexOf("Spawned.Start@3"), IndexOf("Spawned.Update@3"));
  EXPECT_TRUE(Has("Spawned.LateUpdate@3"));
}

TEST_F(HookOrderTest, PartsMadeDuringCreationAreCreatedOnce) {
  MustLoad(engine, SceneFixture("core_builder.json"));
  // The added probe is labelled only after its creation hook, so it shows as "Builder" there.
  EXPECT_EQ(Trace(),
            (std::vector<std::string>{"Builder.Awake@0", "Builder.Awake@0", "Builder.OnEnable@0",
                                      "Built.Awake@0", "Built.OnEnable@0", "Own.Awake@0",
                                      "Own.OnEnable@0", "Kid.Awake@0", "Kid.OnEnable@0"}));
  SceneObject& original = *engine.Find("Builder");
  SceneObject& clone = engine.Clone(original);
  engine.Frame(0.1f);
  for (SceneObject* object : {&original, &clone}) {
    std::vector<CoreProbe*> probes = object->GetComponentsInChildren<CoreProbe>();
    // The clone copies the original's added probe and child, and its own creation hook adds more.
    EXPECT_EQ(probes.size(), object == &original ? 4u : 6u);
    for (CoreProbe* probe : probes)
      EXPECT_EQ(probe->awakes, 1) << probe->object().path() << " " << probe->Label();
  }
  EXPECT_EQ(Matching({"Kid.Start@1"}).size(), 2u);
  EXPECT_EQ(Matching({"Built.Start@1"}).size(), 3u);
}

TEST_F(HookOrderTest, FixedStepsAddUpToFiftyASecond) {
  struct Case {
    float delta;
    int frames;  // one second's worth
    size_t fewestPerFrame, mostPerFrame;
  };
  const Case cases[] = {
      {1 / 60.0f, 60, 0, 1},
      {1 / 30.0f, 30, 1, 2},
      {0.05f, 20, 2, 3},
      {0.02f, 50, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("delta " + std::to_string(c.delta));
    Engine fresh;
    Trace().clear();
    fresh.CreateObject("A").AddComponent<CoreProbe>();
    fresh.Frame(0);  // starts the probe without advancing time
    size_t fewest = SIZE_MAX, most = 0;
    for (int i = 0; i < c.frames; ++i) {
      fresh.Frame(c.delta);
      size_t steps = CountOf("A.FixedUpdate@" + std::to_string(fresh.time().frameCount));
      fewest = std::min(fewest, steps);
      most = std::max(most, steps);
    }
    EXPECT_EQ(Matching({"A.FixedUpdate"}).size(), 50u);
    EXPECT_EQ(fewest, c.fewestPerFrame);
    EXPECT_EQ(most, c.mostPerFrame);
  }
}

TEST_F(HookOrderTest, FrozenTimeRunsNoFixedStep) {
  engine.CreateObject("A").AddComponent<CoreProbe>();
  engine.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) engine.Frame(0.05f);
  EXPECT_TRUE(Matching({"A.FixedUpdate"}).empty());
  EXPECT_EQ(Matching({"A.Update"}).size(), 10u);
}

TEST_F(HookOrderTest, DeactivatingAParentDisablesItsChildren) {
  LoadHooks();
  engine.Frame(1 / 60.0f);
  SceneObject& parent = *engine.FindByPath("Parent");
  SceneObject& child = *engine.FindByPath("Parent/Child");

  Trace().clear();
  parent.SetActive(false);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Parent.OnDisable@1", "Child.OnDisable@1"}));
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(child.GetComponent<CoreProbe>()->isActiveAndEnabled());
  EXPECT_EQ(engine.Find("Child"), nullptr);
  Trace().clear();
  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(Matching({"Parent."}).empty());
  EXPECT_TRUE(Matching({"Child."}).empty());

  parent.SetActive(true);
  EXPECT_TRUE(Has("Parent.OnEnable@2"));
  EXPECT_TRUE(Has("Child.OnEnable@2"));
  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(Has("Child.Update@3"));
  EXPECT_TRUE(Matching({"Child.Start"}).empty()) << "the first-active hook runs only once";

  // A child that is inactive itself stays so when its parent comes back.
  child.SetActive(false);
  parent.SetActive(false);
  Trace().clear();
  parent.SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Parent.OnEnable@3"}));

  // Moving an active child out from under an inactive parent enables it.
  child.SetActive(true);
  parent.SetActive(false);
  Trace().clear();
  child.transform().SetParent(nullptr);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Child.OnEnable@3"}));
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(HookOrderTest, GuiRunsOncePerInputEventAndOnceToDraw) {
  engine.CreateObject("A").AddComponent<CoreProbe>();
  engine.Frame(1 / 60.0f);
  Trace().clear();
  engine.input().Click({40, 30});
  engine.Frame(1 / 60.0f);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(Matching({"OnGUI"}),
            (std::vector<std::string>{"A.OnGUI:MouseDown@2", "A.OnGUI:MouseUp@2",
                                      "A.OnGUI:Repaint@2", "A.OnGUI:Repaint@3"}));
  EXPECT_LT(IndexOf("A.LateUpdate@2"), IndexOf("A.OnGUI:MouseDown@2"));
}

}  // namespace
}  // namespace st
