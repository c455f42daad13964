// End to end: the monster field from the level select. The spawner makes the creature, the
// golem takes it as master, the PUP button calls a pet, the wolves close in and the fight
// leaves marks on both sides; the bat comes down once the creature walks under it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using nlohmann::json;

struct Probed {
  std::vector<json> frames;  // the probes' values by printed frame
  std::vector<std::string> scenes;
};

Probed RunScene(const std::string& scene, double seconds, const std::string& input,
           const std::vector<std::string>& probes) {
  // A folder of this run's own: ctest runs the cases of this file side by side.
  const st::coretest::TempDir dir;
  const std::string file = (dir.path() / "monster-field-input.json").string();
  std::ofstream(file) << input;
  std::vector<std::string> args = {scene, "--content", SMASHTOWN_CONTENT_DIR, "--seconds",
                                   std::to_string(seconds), "--seed", "5", "--input", file,
                                   "--probe-every", "30"};
  for (const std::string& probe : probes) args.insert(args.end(), {"--probe", probe});
  std::ostringstream out, err;
  EXPECT_EQ(st::RunCommand(args, out, err), 0) << err.str();
  Probed result;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line);
    if (j.contains("scene")) result.scenes.push_back(j["scene"]);
    if (!j.contains("probe")) continue;
    if (result.frames.empty() || result.frames.back()["frame"] != j["frame"])
      result.frames.push_back({{"frame", j["frame"]}});
    result.frames.back()[j["probe"].get<std::string>()] = j["value"];
  }
  return result;
}

TEST(MonsterFieldE2ETest, TheLevelSelectLeadsThere) {
  Probed run = RunScene("LevelSelect", 1, R"([{"t": 0.3, "click": [640, 585]}])", {});
  ASSERT_EQ(run.scenes.size(), 2u);
  EXPECT_EQ(run.scenes[1], "MonsterField");
}

TEST(MonsterFieldE2ETest, TheCreatureItsGolemAndItsPupFightTheBeasts) {
  // Calls the pup, walks up the field under the bat, then fights where it stands.
  Probed run = RunScene("MonsterField", 16, R"([
    {"t": 0.4, "click": [950, 392]},
    {"t": 0.6, "axis": "Vertical", "value": 1},
    {"t": 10.0, "axis": "Vertical", "value": 0},
    {"t": 10.1, "key": "t", "down": true}])",
                   {"count(#Player)", "Golem:AIfriendC.master", "count(#Ally)",
                    "Wolf:StatusC.health", "Hero:StatusC.health", "Bat:FlyingEnemyC.flying",
                    "Bat:FlyingEnemyC.onGround"});
  ASSERT_GE(run.frames.size(), 10u);
  const json& first = run.frames[2];
  EXPECT_EQ(first["count(#Player)"], 1) << "made by the spawner";
  EXPECT_EQ(first["Golem:AIfriendC.master"], "Hero");
  bool pup = false, dropped = false, landed = false;
  for (const json& f : run.frames) {
    pup = pup || f["count(#Ally)"] == 2;
    dropped = dropped || f["Bat:FlyingEnemyC.flying"] == 1;
    landed = landed || f["Bat:FlyingEnemyC.onGround"] == true;
  }
  EXPECT_TRUE(pup) << "PUP called a pet beside the golem";
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(landed);
  const json& last = run.frames.back();
  EXPECT_LT(last["Hero:StatusC.health"].get<int>(), 400) << "the beasts bit";
  EXPECT_TRUE(last["Wolf:StatusC.health"].is_null() || last["Wolf:StatusC.health"].get<int>() < 160)
      << "the wolf was hurt or is gone";
}

TEST(MonsterFieldE2ETest, TheSameSeedAndInputPlayTheSameFight) {
  // Patrol headings, waypoint picks, skills and damage rolls all draw from the seeded generator.
  const std::vector<std::string> probes = {"Hero.position", "Hero:StatusC.health",
                                           "Wolf.position", "Boar.position", "Bat.position",
                                           "Golem.position", "crocodile.position"};
  const char* input = R"([{"t": 0.4, "click": [950, 392]},
                          {"t": 0.6, "axis": "Vertical", "value": 1},
                          {"t": 4.0, "key": "t", "down": true}])";
  const Probed first = RunScene("MonsterField", 8, input, probes);
  const Probed second = RunScene("MonsterField", 8, input, probes);
  ASSERT_GE(first.frames.size(), 10u);
  EXPECT_EQ(first.frames, second.frames);
}

}  // namespace
