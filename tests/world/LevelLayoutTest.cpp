// Each level of the build in its own layout: the level scene clones that level's layout and no
// other, moves the start points, people's places and police onto its markers before the mission
// controller reads them, and every layout holds more smashable props than its bar needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"

namespace {

int CountTagged(const st::Engine& engine, const char* tag) {
  return static_cast<int>(engine.FindAllWithTag(tag).size());
}

TEST(LevelLayoutTest, EachLevelPlaysInItsOwnLayoutWithPropsToSpare) {
  const char* layouts[] = {"LayoutCity1",   "LayoutCity2",   "LayoutCity3",    "LayoutCity4",
                           "LayoutCity5",   "LayoutSquare1", "LayoutSquare2",  "LayoutVillage1",
                           "LayoutVillage2", "LayoutVillage3"};
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE(layouts[level]);
    st::ClassStates().ResetAll();
    st::EngineOptions options;
    options.contentDir = SMASHTOWN_CONTENT_DIR;
    auto engine = std::make_unique<st::Engine>(options);
    engine->levels().SetCurrent(std::to_string(level));
    auto loaded = engine->LoadSceneNow(std::string("Level"));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    for (int other = 0; other < 10; ++other)
      EXPECT_EQ(engine->FindByPath(layouts[other]) != nullptr, other == level) << layouts[other];

    // The controller scattered the people at the layout's places and put the creature on the
    // layout's start: city levels start at x = 40, village levels at x = -40.
    const gameplay& mission = *engine->FindByPath("Mission")->GetComponent<gameplay>();
    const st::SceneObject* layout = engine->FindByPath(layouts[level]);
    ASSERT_NE(layout, nullptr);
    const st::Vec3 start = engine->FindWithTag("Player")->transform().position();
    if (level <= 4) {
      EXPECT_EQ(start, layout->transform().Find("CityStart")->position());
      EXPECT_EQ(start.x, 40);
    } else if (level >= 7) {
      EXPECT_EQ(start, layout->transform().Find("VillageStart")->position());
      EXPECT_EQ(start.x, -40);
    } else {
      EXPECT_EQ(start, layout->transform().Find("CreatureStart")->position());
    }
    if (level >= 2) {
      EXPECT_EQ(engine->FindByPath("Police/Officer0")->transform().position(),
                layout->transform().Find("Officer0")->position());
    }

    const int smashable = CountTagged(*engine, "Fence") + CountTagged(*engine, "Barrel") +
                          CountTagged(*engine, "Tree");
    const float needed = mission.levels[static_cast<size_t>(level)].Total_points / 30;
    EXPECT_GE(smashable, needed + 3) << "props for the bar, and some to miss";
  }
  st::ClassStates().ResetAll();
}

}  // namespace
