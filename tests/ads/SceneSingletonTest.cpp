// The single-instance bases: found in the scene, made when missing, and a persistent one that
// stays across loads while a later copy removes itself.
#include <gtest/gtest.h>

#include "game/ads/SceneSingleton.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Tries two small components, one on each singleton base, in a build of two scenes that both hold
// a Jukebox. The bases keep their instance in a static of the component type, so SetUp clears both
// before it makes an engine. One test asks for an instance no scene provides; the other loads A,
// then B, and counts the survivors.
class Jukebox : public PersistentSceneSingleton<Jukebox> {
 public:
  ST_COMPONENT(Jukebox)
  static void Describe(st::Fields<Jukebox>&) {}
};

class Scoreboard : public SceneSingleton<Scoreboard> {
 public:
  ST_COMPONENT(Scoreboard)
  static void Describe(st::Fields<Scoreboard>&) {}
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene files name Jukebox by type, so it is registered before a load; Scoreboard is made
    // from code alone.
    st::Types().Register<Jukebox>();
    Jukebox::instance = nullptr;
    Scoreboard::_instance = nullptr;
    content.Write("build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"}]})");
    content.Write("a.json", R"({"scene": "A", "objects": [{"name": "Music", "components": [{"type": "Jukebox"}]}]})");
    content.Write("b.json", R"({"scene": "B", "objects": [{"name": "Music", "components": [{"type": "Jukebox"}]}]})");
    st::EngineOptions options;
    options.contentDir = content.path();
    engine = std::make_unique<st::Engine>(options);
  }

  st::coretest::TempDir content;
  std::unique_ptr<st::Engine> engine;
};

TEST_F(SingletonTest, FoundOrMade) {
  Scoreboard& made = Scoreboard::Instance(*engine);
  EXPECT_EQ(made.object().name, "[Scoreboard]");
  EXPECT_EQ(&Scoreboard::Instance(*engine), &made) << "made once";
}

TEST_F(SingletonTest, ThePersistentOneStaysAndALaterCopyGoes) {
  ASSERT_TRUE(engine->LoadSceneNow(std::string("A")).ok());
  Jukebox* first = Jukebox::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&Jukebox::Instance(*engine), first);
  ASSERT_TRUE(engine->LoadSceneNow(std::string("B")).ok());
  // Gives the copy from scene B a frame to go before the roots are counted.
  engine->Frame(0.1f);
  EXPECT_EQ(Jukebox::instance.get(), first);
  int copies = 0;
  engine->ForEachRoot([&](st::SceneObject& root) { copies += root.GetComponent<Jukebox>() != nullptr; });
  EXPECT_EQ(copies, 1);
}

}  // namespace
