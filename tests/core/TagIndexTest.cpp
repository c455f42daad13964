// Finding by tag through the engine's tag index: after every kind of change (a new tag, an
// object switched on or off, moved in the hierarchy, cloned, destroyed, kept across a scene
// switch) the finders give what a walk of the whole scene in scene order gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// The answer without the index: every active object with the tag, walking the scene in order.
void Walk(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& found) {
  if (object.activeInHierarchy() && object.CompareTag(tag)) found.push_back(&object);
  for (const auto& child : object.children()) Walk(*child, tag, found);
}

std::vector<SceneObject*> WalkForTag(const Engine& engine, std::string_view tag) {
  std::vector<SceneObject*> found;
  engine.ForEachRoot([&](SceneObject& root) { Walk(root, tag, found); });
  return found;
}

std::string Paths(const std::vector<SceneObject*>& objects) {
  std::string text;
  for (const SceneObject* object : objects) text += (text.empty() ? "" : ", ") + object->path();
  return "[" + text + "]";
}

class TagIndexTest : public ::testing::Test {
 protected:
  void Load(const char* scene) {
    auto loaded = engine.LoadSceneNow(SceneFixture(scene));
    ASSERT_TRUE(loaded) << loaded.error();
  }
  SceneObject& Object(const char* path) {
    SceneObject* object = engine.FindByPath(path);
    EXPECT_TRUE(object) << path;
    return *object;
  }
  // Both finders against the walk, for every tag the scenes use and one nobody has.
  void ExpectFindersAgreeWithTheWalk() {
    for (const char* tag : {"Player", "Enemy", "Weapon", "Wall", "Untagged", "Nobody"}) {
      SCOPED_TRACE(tag);
      std::vector<SceneObject*> expected = WalkForTag(engine, tag);
      EXPECT_EQ(Paths(engine.FindAllWithTag(tag)), Paths(expected));
      EXPECT_EQ(engine.FindWithTag(tag), expected.empty() ? nullptr : expected.front());
    }
  }

  Engine engine;
};

TEST_F(TagIndexTest, FindersFollowEveryChange) {
  Load("core_tags.json");
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* firstPlayer;  // the path FindWithTag("Player") gives after it, "" for none
  };
  const Step steps[] = {
      {"as loaded", [] {}, "Hero"},
      {"a new tag", [this] { Object("Raider").SetTag("Wall"); }, "Hero"},
      {"the same tag again", [this] { Object("Fence").SetTag("Wall"); }, "Hero"},
      {"an inactive object retagged", [this] { Object("Camp/Sleeper").SetTag("Player"); }, "Hero"},
      {"a parent switched off", [this] { Object("Camp").SetActive(false); }, "Hero"},
      {"the second player switched on", [this] { Object("Double").SetActive(true); }, "Hero"},
      {"the first player switched off", [this] { Object("Hero").SetActive(false); }, "Double"},
      {"the first player on again, moved under the switched-off camp",
       [this] {
         Object("Hero").SetActive(true);
         Object("Hero").transform().SetParent(&Object("Camp").transform());
       },
       "Double"},
      {"the camp on again", [this] { Object("Camp").SetActive(true); }, "Double"},
      {"the sleeper woken, ahead of the hero in the camp",
       [this] { Object("Camp/Sleeper").SetActive(true); }, "Double"},
      {"the second player moved to the end",
       [this] {
         Object("Double").transform().SetParent(&Object("Fence").transform());
       },
       "Camp/Sleeper"},
      {"a template cloned",
       [this] {
         auto imp = engine.FindTemplate("Imp");
         ASSERT_TRUE(imp) << imp.error();
         engine.Clone(*imp, {1, 0, 0}, Quat::Identity()).SetTag("Player");
       },
       "Camp/Sleeper"},
      {"a scene object cloned under the camp",
       [this] {
         engine.Clone(Object("Raider"), {}, Quat::Identity(), &Object("Camp").transform());
       },
       "Camp/Sleeper"},
      {"objects created and retagged in the same frame",
       [this] {
         engine.CreateObject("Late").SetTag("Enemy");
         engine.CreateObject("Later", &Object("Camp/Hero").transform()).SetTag("Weapon");
       },
       "Camp/Sleeper"},
      {"destroyed at the end of a frame",
       [this] {
         engine.Destroy(Object("Camp/Orc"));
         engine.Destroy(Object("Camp/Sleeper"));
         engine.Destroy(Object("Camp/Hero"));  // with its sword and the late child
         engine.Frame(1 / 60.0f);
       },
       "Fence/Double"},
      {"kept across a switch to another scene",
       [this] {
         engine.DontDestroyOnLoad(Object("Fence/Double"));
         Load("core_tags_next.json");
       },
       "Fence/Double"},
      {"the kept one let go",
       [this] { engine.Destroy(Object("Fence")); engine.Frame(1 / 60.0f); }, "Stand-in"},
      {"the same scene loaded again", [this] { Load("core_tags_next.json"); }, "Stand-in"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ExpectFindersAgreeWithTheWalk();
    SceneObject* first = engine.FindWithTag("Player");
    EXPECT_EQ(first ? first->path() : "", step.firstPlayer);
  }
}

}  // namespace
}  // namespace st
