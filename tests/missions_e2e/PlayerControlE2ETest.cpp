// The built-in level driven by the player's own controls (motor, input, camera), as a person
// would: holding W up Main Street in City 1 smashes props, takes every person down and wins; the
// first press of W walks.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"

namespace {

TEST(PlayerControlE2ETest, HoldingForwardUpMainStreetFinishesCityOne) {
  std::ostringstream out, err;
  int status = st::RunCommand(
      {"Level", "--arg", "0", "--seconds", "25", "--input",
       std::string(SMASHTOWN_TEST_SCENES) + "/e2e_drive_city1.json", "--probe",
       "HUD/Success.active", "--probe", "gameplay::enemyCount", "--probe", "Mission:gameplay.Score",
       "--probe", "Main Camera.position", "--probe", "Grumblor.position"},
      out, err);
  ASSERT_EQ(status, 0) << err.str();
  std::map<std::string, nlohmann::json> last;
  double time = 0;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line);
    if (!json.contains("probe")) continue;
    last[json["probe"]] = json["value"];
    time = json["time"];
  }
  EXPECT_EQ(last["HUD/Success.active"], true);
  EXPECT_LE(last["gameplay::enemyCount"].get<int>(), 1) << "set to 1 by the success";
  EXPECT_GE(last["Mission:gameplay.Score"].get<int>(), 90) << "props smashed on the way";
  EXPECT_LT(time, 24.0) << "the game froze after the win";
  // The follow camera stays behind the creature (south of it on Main Street).
  EXPECT_LT(last["Main Camera.position"][2].get<double>(), last["Grumblor.position"][2].get<double>());
}

TEST(PlayerControlE2ETest, TheFirstForwardPressAfterTheStartWalks) {
  // W goes down 0.3 s into the level: no earlier tap to pair with, so no dodge roll.
  std::ostringstream out, err;
  int status = st::RunCommand(
      {"Level", "--arg", "0", "--seconds", "1.2", "--input",
       std::string(SMASHTOWN_TEST_SCENES) + "/e2e_drive_city1.json", "--probe",
       "Grumblor:PlayerInputControllerC.dodging", "--probe",
       "Grumblor:PlayerInputControllerC.stamina", "--probe", "Grumblor.position", "--probe-every",
       "1"},
      out, err);
  ASSERT_EQ(status, 0) << err.str();
  std::map<std::string, nlohmann::json> first, last;
  int rolling = 0;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line);
    if (!json.contains("probe")) continue;
    const std::string probe = json["probe"];
    if (!first.contains(probe)) first[probe] = json["value"];
    last[probe] = json["value"];
    if (probe == "Grumblor:PlayerInputControllerC.dodging" && json["value"] == true) ++rolling;
  }
  EXPECT_EQ(rolling, 0) << "frames spent rolling";
  EXPECT_EQ(last["Grumblor:PlayerInputControllerC.stamina"], 100.0) << "no roll was paid for";
  EXPECT_GT(last["Grumblor.position"][2].get<double>(), first["Grumblor.position"][2].get<double>())
      << "it walked up Main Street";
}

}  // namespace
