// From the main menu's PLAY button through the creature selection and the loading screen to the
// level select, and from a level's button into the level scene with that level's argument: the
// built-in game's road into a mission.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunCommand.h"

namespace {

TEST(LevelMenuFlowTest, PlayThenALevelButtonStartsThatLevel) {
  auto input = std::filesystem::temp_directory_path() /
               ("level-flow-" + std::to_string(::getpid()) + ".json");
  // PLAY on the menu (its interstitial closes after two seconds), PLAY on the selection, then the
  // third level's button (City 3) on the level select.
  std::ofstream(input) << R"([{"t": 0.8, "click": [640, 288]}, {"t": 3.5, "click": [640, 654]},
                              {"t": 6.5, "click": [640, 260]}])";
  std::ostringstream out, err;
  int status = st::RunCommand({"0", "--seconds", "7", "--input", input.string(), "--ads",
                               "interstitialInterval=0", "--probe", "Mission:gameplay.CurLev"},
                              out, err);
  std::filesystem::remove(input);
  ASSERT_EQ(status, 0) << err.str();
  std::vector<std::string> scenes;
  nlohmann::json curLev;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line);
    if (json.contains("scene")) scenes.push_back(json["scene"]);
    if (json.contains("probe")) curLev = json["value"];
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "Selection", "Loading", "LevelSelect",
                                              "Level"}));
  EXPECT_EQ(curLev, 2);
}

}  // namespace
