// Levels: starting one, the level-select scene, and completion marks that outlive the engine.
#include <gtest/gtest.h>

#include "host/levels/Levels.h"
#include "host/prefs/Prefs.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Notes the current level as its scene comes up.
class CoreLevelReader : public Component {
 public:
  ST_COMPONENT(CoreLevelReader)
  void Awake() override {
    // Reads the current level during Awake, so the traced line shows what a scene's components can
    // see at the moment they come up.
    Note(engine(), "Reader arg=" + engine().levels().currentArgument() +
                       " name=" + engine().levels().currentName());
  }
};

// Both levels use the Arena scene, so the scene name alone cannot tell L1 from L2; the tests need
// the argument and name as well.
class LevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Types must be registered before a scene is loaded, as arena.json names CoreLevelReader by
    // its type string.
    RegisterCoreTypes();
    Types().Register<CoreLevelReader>();
    Trace().clear();
    content.Write("build.json", R"({
      "scenes": [{"name": "Menu", "file": "scenes/menu.json"},
                 {"name": "Arena", "file": "scenes/arena.json"}],
      "levels": [{"name": "L1", "argument": "1", "scene": "Arena"},
                 {"name": "L2", "argument": "2", "scene": "Arena"}],
      "settings": {"levelSelectScene": "Menu"}
    })");
    content.Write("scenes/menu.json", R"({"scene": "Menu", "objects": [{"name": "Title"}]})");
    content.Write(
        "scenes/arena.json",
        R"({"scene": "Arena", "objects": [{"name": "Reader", "components": [{"type": "CoreLevelReader"}]}]})");
  }
  // Engines made within one test share the content folder and the prefs file, so a second one
  // starts from what the first wrote to disk.
  std::unique_ptr<Engine> MakeEngine() const {
    EngineOptions options;
    options.contentDir = content.path();
    options.prefsFile = content.path() / "store" / "prefs.db";
    return std::make_unique<Engine>(options);
  }
  TempDir content;
};

TEST_F(LevelsTest, StartingALevelLoadsItsSceneAtTheEndOfTheFrame) {
  auto engine = MakeEngine();
  ASSERT_TRUE(engine->LoadSceneNow(std::string("Menu")).ok());
  Levels& levels = engine->levels();
  ASSERT_EQ(levels.all().size(), 2u);

  // Start changes the current level at once, while the scene stays "Menu" until the next Frame.
  // The reader in Arena therefore already finds argument 2.
  EXPECT_TRUE(levels.Start("L2"));
  EXPECT_EQ(levels.currentArgument(), "2");
  EXPECT_EQ(levels.currentName(), "L2");
  EXPECT_EQ(engine->sceneName(), "Menu");
  engine->Frame(0.1f);
  EXPECT_EQ(engine->sceneName(), "Arena");
  EXPECT_EQ(Trace(), std::vector<std::string>{"Reader arg=2 name=L2@1"});

  // An unknown name is refused and logged, and L2 stays current.
  EXPECT_FALSE(levels.Start("L9"));
  EXPECT_TRUE(engine->log().Contains("No level named \"L9\""));
  EXPECT_EQ(levels.currentName(), "L2");

  EXPECT_EQ(levels.selectScene(), "Menu");
  levels.LoadSelectScene();
  engine->Frame(0.1f);
  EXPECT_EQ(engine->sceneName(), "Menu");

  // SetCurrent takes an argument, not a name: "1" finds L1, while "7" belongs to no level and is
  // kept with an empty name.
  levels.SetCurrent("1");
  EXPECT_EQ(levels.currentName(), "L1");
  levels.SetCurrent("7");
  EXPECT_EQ(levels.currentArgument(), "7");
  EXPECT_EQ(levels.currentName(), "");
}

TEST_F(LevelsTest, CompletionMarksPersistInTheStore) {
  const std::filesystem::path store = content.path() / "store" / "prefs.db";
  {
    auto engine = MakeEngine();
    EXPECT_FALSE(engine->levels().IsCompleted("L1"));
    engine->levels().MarkCompleted("L1");
    // An empty name leaves no mark; the store is checked for its key after the frame.
    engine->levels().MarkCompleted("");
    EXPECT_TRUE(engine->levels().IsCompleted("L1"));
    {
      // Opens the file separately to see what is on disk, as the engine already answers true from
      // memory.
      auto before = Prefs::Open(store);
      ASSERT_TRUE(before.ok()) << before.error();
      EXPECT_FALSE((*before)->HasKey(Levels::CompletedKey("L1")))
          << "written at the end of the frame";
    }
    engine->Frame(0.1f);
    auto after = Prefs::Open(store);
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_EQ((*after)->GetInt(Levels::CompletedKey("L1")), 1);
    EXPECT_FALSE((*after)->HasKey(Levels::CompletedKey("")));
  }
  auto reopened = MakeEngine();
  EXPECT_TRUE(reopened->levels().IsCompleted("L1"));
  EXPECT_FALSE(reopened->levels().IsCompleted("L2"));
}

}  // namespace
}  // namespace st
