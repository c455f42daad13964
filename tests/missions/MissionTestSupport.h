// Shared by the mission tests: a content folder whose build names the mission fixtures, and
// an engine that plays one of its levels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/net/UrlOpener.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace missiontest {

inline constexpr const char* kStorePage = "https://store.example.com/smashtown";
// An exact binary fraction, so game time adds up without rounding.
inline constexpr float kFrame = 0.125f;

class MissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st::ClassStates().ResetAll();
    std::string levels;
    for (int i = 0; i <= 7; ++i)
      levels += std::string(i ? "," : "") + R"({"name": "Level )" + std::to_string(i) +
                R"(", "argument": ")" + std::to_string(i) + R"(", "scene": "MissionLevel"})";
    content.Write("build.json", R"({
      "scenes": [{"name": "MissionMenu", "file": ")" + content.CopyFixture("missions_menu.json") + R"("},
                 {"name": "MissionLevel", "file": ")" + content.CopyFixture("missions_level.json") + R"("}],
      "levels": [)" + levels + R"(],
      "settings": {"levelSelectScene": "MissionMenu", "storePageUrl": ")" +
                                    kStorePage + R"("}
    })");
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  // Loads the level scene as the level-select facility would start level `number`.
  gameplay& Play(int number) {
    st::EngineOptions options;
    options.contentDir = content.path();
    engine = std::make_unique<st::Engine>(options);
    engine->levels().SetCurrent(std::to_string(number));
    auto loaded = engine->LoadSceneNow(std::string("MissionLevel"));
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return *engine->FindByPath("Mission")->GetComponent<gameplay>();
  }

  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames)
      engine->Frame(kFrame);
  }

  bool Shown(const char* path) const { return engine->FindByPath(path)->activeSelf(); }
  const std::string& TextOf(const char* path) const {
    return engine->FindByPath(path)->GetComponent<st::Text>()->text;
  }
  float BarFill() const {
    return engine->FindByPath("Canvas/Bar")->GetComponent<st::Image>()->fillAmount;
  }

  st::coretest::TempDir content;
  std::unique_ptr<st::Engine> engine;
};

}  // namespace missiontest
