// End to end: the police of the town square hunt the creature and shoot it. Standing among
// them, it loses health and its bar shrinks; a weakened creature dies of it, and the level is
// lost by that death well before its time is up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "tests/support/ContentCopy.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PoliceE2ETest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Grumblor, the first creature, with a third of its health: the squad can finish it.
    content_ = contentcopy::WithLevelEdited("police-e2e", [](json& scene) {
      for (json& object : scene["objects"])
        if (object.value("name", "") == "Grumblor")
          for (json& component : object["components"])
            if (component["type"] == "StatusC") component["health"] = component["maxHealth"] = 130;
    });
    std::ofstream(content_ / "play.json") << R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"}])";
  }
  static void TearDownTestSuite() { fs::remove_all(content_); }

  // Town Square 1 for `seconds`, the creature standing where the level put it; the probes'
  // values by time.
  std::vector<json> StandInTheSquare(double seconds) {
    std::ostringstream out, err;
    int status = st::RunCommand(
        {"Level", "--content", content_.string(), "--arg", "5", "--seconds",
         std::to_string(seconds), "--seed", "3", "--input", (content_ / "play.json").string(),
         "--probe-every", "60", "--probe", "Grumblor:StatusC.health", "--probe",
         "HUD/HealthBar:Image.fillAmount", "--probe", "HUD/Failed.active", "--probe",
         "Grumblor.active", "--probe", "Mission:gameplay.temp", "--probe", "count(#Enemy)"},
        out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::vector<json> frames;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      json j = json::parse(line);
      if (!j.contains("probe")) continue;
      if (frames.empty() || frames.back()["frame"] != j["frame"])
        frames.push_back({{"frame", j["frame"]}, {"time", j["time"]}});
      frames.back()[j["probe"].get<std::string>()] = j["value"];
    }
    return frames;
  }

  static inline fs::path content_;
};

TEST_F(PoliceE2ETest, TheSquadShootsTheCreatureDownAndItsDeathLosesTheLevel) {
  const std::vector<json> frames = StandInTheSquare(60);
  ASSERT_GE(frames.size(), 10u);
  // Health only falls, and the bar with it, while all six officers stand their ground.
  int lastHealth = 130;
  bool fell = false;
  const json* died = nullptr;
  for (const json& f : frames) {
    const int health = f["Grumblor:StatusC.health"];
    EXPECT_LE(health, lastHealth) << "at " << f["time"];
    fell = fell || health < lastHealth;
    lastHealth = health;
    if (!died && f["Grumblor.active"] == false) died = &f;
  }
  EXPECT_TRUE(fell);
  ASSERT_NE(died, nullptr) << "the creature outlived the squad's fire";
  EXPECT_EQ((*died)["Grumblor:StatusC.health"], 0);
  EXPECT_EQ((*died)["count(#Enemy)"], 6) << "no officer came close enough to be taken down";
  EXPECT_LT((*died)["HUD/HealthBar:Image.fillAmount"].get<double>(), 0.05) << "the bar ran out";
  const json& last = frames.back();
  EXPECT_EQ(last["HUD/Failed.active"], true);
  EXPECT_GT(last["Mission:gameplay.temp"].get<double>(), 20.0) << "lost by death, not by time";
}

TEST_F(PoliceE2ETest, TheFirstShotsLandWithinSecondsOfTheStart) {
  const std::vector<json> frames = StandInTheSquare(12);
  ASSERT_FALSE(frames.empty());
  EXPECT_LT(frames.back()["Grumblor:StatusC.health"].get<int>(), 130);
  EXPECT_LT(frames.back()["HUD/HealthBar:Image.fillAmount"].get<double>(), 1.0);
}

}  // namespace
