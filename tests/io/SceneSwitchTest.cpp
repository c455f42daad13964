// Switching scenes: by build index, name or file; at the end of the frame; and the objects
// kept across the switch.
#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Writes a small content folder with two scenes and two templates, then switches an engine between
// them and checks the roots, references and traced hooks. LoadSceneNow switches at once and
// returns the result, while LoadScene waits for the end of the next Frame. Frame numbers in the
// trace count from the engine's first Frame, so the number after "@" depends on the frames run
// earlier in the test.
constexpr const char* kBuild = R"({
  "scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "file": "scenes/b.json"}],
  "levels": [{"name": "L1", "argument": "1", "scene": "B"}],
  "settings": {"levelSelectScene": "A"}
})";

// Lamp has no component itself but a child that does, so a test can keep the child and see whether
// the parent comes along.
constexpr const char* kSceneA = R"({
  "scene": "A",
  "objects": [
    {"name": "Music", "components": [{"type": "CoreProbe"}]},
    {"name": "Crate", "components": [{"type": "CoreProbe"}]},
    {"name": "Lamp", "children": [{"name": "Bulb", "components": [{"type": "CoreProbe"}]}]}
  ]
})";

// This scene brings its own template named Crate, with another label than the content folder's, so
// the label tells which one was found.
constexpr const char* kSceneB = R"({
  "scene": "B",
  "objects": [{"name": "Floor", "components": [{"type": "CoreProbe"}]}],
  "templates": {"Crate": {"name": "Crate", "components": [{"type": "CoreProbe", "label": "SceneCrate"}]}}
})";

// The target points into the template itself, which lets a clone show whether such a reference
// moves to its own copy.
constexpr const char* kContentCrate = R"({
  "name": "Crate",
  "components": [{"type": "CoreProbe", "label": "ContentCrate", "target": "@Crate/Lid"}],
  "children": [{"name": "Lid"}]
})";

// The mistake sits in a child's field, so the error has to give the path inside the template as
// well as the file.
constexpr const char* kBrokenTemplate = R"({
  "name": "Broken",
  "children": [{"name": "Part", "components": [{"type": "CoreProbe", "count": "two"}]}]
})";

class SceneSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    content.Write("build.json", kBuild);
    content.Write("scenes/a.json", kSceneA);
    content.Write("scenes/b.json", kSceneB);
    content.Write("templates/Crate.json", kContentCrate);
    content.Write("templates/Broken.json", kBrokenTemplate);
    // The folder is filled before the engine is made on it, so the scene list is there when scene
    // 0 is asked for.
    engine = std::make_unique<Engine>(EngineOptions{.contentDir = content.path(), .prefsFile = {}});
    auto loaded = engine->LoadSceneNow(0);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Trace().clear();
  }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (SceneObject* root : engine->roots()) names.push_back(root->name);
    return names;
  }
  TempDir content;
  std::unique_ptr<Engine> engine;
};

TEST_F(SceneSwitchTest, ScenesByBuildIndexNameOrFile) {
  struct Case {
    SceneId scene;
    std::string name;
    int index;
    std::string root;
  };
  // The last row loads the same file as scene B but by path, so it has no place in the build list
  // and reports index -1.
  const Case cases[] = {
      {1, "B", 1, "Floor"},
      {std::string("A"), "A", 0, "Music"},
      {std::string("B"), "B", 1, "Floor"},
      {0, "A", 0, "Music"},
      {(content.path() / "scenes/b.json").string(), "B", -1, "Floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.index));
    auto loaded = engine->LoadSceneNow(c.scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(engine->sceneName(), c.name);
    EXPECT_EQ(engine->sceneIndex(), c.index);
    EXPECT_EQ(RootNames().front(), c.root);
    // A restart loads the running scene again, also one that came from a file.
    auto again = engine->LoadSceneNow(engine->currentScene());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(engine->sceneName(), c.name);
    EXPECT_EQ(engine->sceneIndex(), c.index);
  }

  struct Bad {
    SceneId scene;
    std::string message;
  };
  const Bad bad[] = {
      {2, "no scene with build index 2"},
      {-1, "no scene with build index -1"},
      {std::string("C"), "no scene named \"C\""},
  };
  // The last good load left B running, and each refused load must leave it so.
  for (const Bad& c : bad) {
    auto loaded = engine->LoadSceneNow(c.scene);
    ASSERT_FALSE(loaded.ok()) << c.message;
    EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
    EXPECT_EQ(engine->sceneName(), "B");
    EXPECT_NE(engine->Find("Floor"), nullptr);
  }
  EXPECT_EQ(engine->build().IndexOf("B"), 1);
}

TEST_F(SceneSwitchTest, ALoadWaitsForTheEndOfTheFrame) {
  Ref<SceneObject> crate = engine->Find("Crate");
  engine->Frame(0.1f);
  engine->LoadScene(std::string("B"));
  EXPECT_EQ(engine->sceneName(), "A");
  EXPECT_TRUE(crate);
  // Drops the calls of frame 1, so the order checked below comes from the frame of the switch
  // alone.
  Trace().clear();
  engine->Frame(0.1f);
  SCOPED_TRACE(Dump());
  EXPECT_EQ(engine->sceneName(), "B");
  EXPECT_FALSE(crate);
  EXPECT_TRUE(Has("Crate.Update@2")) << "the old scene runs its whole last frame";
  // The old scene finishes its drawing before it is taken down, and only then does the new one
  // wake.
  EXPECT_LT(IndexOf("Crate.OnGUI:Repaint@2"), IndexOf("Crate.OnDisable@2"));
  EXPECT_LT(IndexOf("Crate.OnDisable@2"), IndexOf("Floor.Awake@2"));
  // Floor wakes at the end of frame 2, too late for that frame's updates, so its Start and first
  // Update belong to frame 3.
  EXPECT_FALSE(Has("Floor.Update@2"));
  engine->Frame(0.1f);
  EXPECT_LT(IndexOf("Floor.Start@3"), IndexOf("Floor.Update@3"));

  // A load that fails at the end of the frame is logged and leaves the scene running.
  Ref<SceneObject> floor = engine->Find("Floor");
  engine->LoadScene(std::string("C"));
  // The failed load happens in frame 4, so Floor's update in frame 5 shows that the scene goes on.
  engine->Frame(0.1f);
  EXPECT_TRUE(engine->log().Contains("Scene load failed: no scene named \"C\""));
  EXPECT_EQ(engine->sceneName(), "B");
  EXPECT_TRUE(floor);
  engine->Frame(0.1f);
  EXPECT_TRUE(Has("Floor.Update@5"));
}

TEST_F(SceneSwitchTest, KeptObjectsSurviveTheLoad) {
  engine->Frame(0.1f);
  SceneObject& music = *engine->Find("Music");
  Ref<SceneObject> bulb = engine->Find("Bulb"), crate = engine->Find("Crate");
  engine->DontDestroyOnLoad(music);
  engine->DontDestroyOnLoad(*bulb);  // keeps its root, Lamp, with it
  engine->LoadScene(1);
  Trace().clear();
  engine->Frame(0.1f);
  engine->Frame(0.1f);
  SCOPED_TRACE(Dump());
  EXPECT_EQ(engine->sceneName(), "B");
  // Kept roots stay in front, in their old order, and those of the new scene follow.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Music", "Lamp", "Floor"}));
  EXPECT_TRUE(bulb);
  EXPECT_EQ(engine->Find("Lamp/Bulb"), bulb.get());
  EXPECT_FALSE(crate);
  for (const char* kept : {"Music", "Bulb"}) {
    std::string name = kept;
    EXPECT_TRUE(Has(name + ".Update@3")) << name;
    // The trace was cleared after their first frame, so a second Awake or Start, or a disable,
    // would mean the kept objects had been restarted by the switch.
    EXPECT_TRUE(Matching({name + ".", "Awake"}).empty()) << name;
    EXPECT_TRUE(Matching({name + ".", "Start"}).empty()) << name;
    EXPECT_TRUE(Matching({name + ".", "Disable"}).empty()) << name;
  }
  // A second switch keeps them too.
  auto again = engine->LoadSceneNow(std::string("A"));
  ASSERT_TRUE(again.ok()) << again.error();
  // Scene A brings its own Music and Lamp again. They are not merged with the kept ones, so both
  // names occur twice.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Music", "Lamp", "Music", "Crate", "Lamp"}));
}

TEST_F(SceneSwitchTest, KeptObjectsCanStillBeDestroyed) {
  engine->Frame(0.125f);
  Ref<SceneObject> music = engine->Find("Music"), lamp = engine->Find("Lamp");
  engine->DontDestroyOnLoad(*music);
  engine->DontDestroyOnLoad(*lamp);

  // One with a delay that outlasts a scene switch, one marked just before a switch.
  engine->Destroy(*music, 0.5f);
  engine->LoadScene(1);
  engine->Frame(0.125f);
  engine->Destroy(*lamp);
  auto loaded = engine->LoadSceneNow(0);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  engine->Frame(0.125f);
  EXPECT_FALSE(lamp) << "destruction asked for before the switch still happens";
  EXPECT_TRUE(music);
  engine->Frame(0.125f);
  engine->Frame(0.125f);
  EXPECT_FALSE(music) << "a delayed destruction still happens after the switch";
  // The Music and Lamp listed here are scene A's new ones, since the kept pair is gone.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Music", "Crate", "Lamp"}));
}

TEST_F(SceneSwitchTest, TemplatesComeFromTheSceneElseTheContentFolder) {
  auto fromContent = engine->FindTemplate("Crate");
  ASSERT_TRUE(fromContent.ok()) << fromContent.error();
  EXPECT_EQ((*fromContent)->GetComponent<CoreProbe>()->label, "ContentCrate");
  EXPECT_TRUE(*fromContent == *engine->FindTemplate("Crate")) << "loaded once";
  SceneObject& crate = engine->Clone(*fromContent, {0, 1, 0}, Quat::Identity());
  // The clone's reference must lead to its own Lid. Pointing at the template's would tie all
  // clones to one shared object.
  EXPECT_EQ(crate.GetComponent<CoreProbe>()->target.get(), &crate.transform().GetChild(0).object());

  ASSERT_TRUE(engine->LoadSceneNow(1).ok());
  auto fromScene = engine->FindTemplate("Crate");
  ASSERT_TRUE(fromScene.ok()) << fromScene.error();
  EXPECT_EQ((*fromScene)->GetComponent<CoreProbe>()->label, "SceneCrate");
  ASSERT_TRUE(engine->LoadSceneNow(0).ok());
  // The content folder's template outlives the scenes: after B and its own Crate are gone, the
  // same object as before is found.
  EXPECT_TRUE(*engine->FindTemplate("Crate") == *fromContent) << "the scene's own went with it";

  auto missing = engine->FindTemplate("Nope");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("no template \"Nope\""), std::string::npos) << missing.error();
  auto broken = engine->FindTemplate("Broken");
  ASSERT_FALSE(broken.ok());
  for (const char* piece : {"Broken.json: ", "template \"Broken\", object \"Broken/Part\"",
                            "component CoreProbe", "field \"count\""})
    EXPECT_NE(broken.error().find(piece), std::string::npos) << piece << " in " << broken.error();
  // Asking again must fail as well, so no half-built template may be kept from the first try.
  EXPECT_FALSE(engine->FindTemplate("Broken").ok()) << "a broken template stays unfound";
}

}  // namespace
}  // namespace st
