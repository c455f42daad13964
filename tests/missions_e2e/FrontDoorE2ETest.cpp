// End to end through the game's front door, in the headless runner from build index 0: the menu,
// the creature selection (a purchase refused, a rewarded video, the purchase made), the loading
// screen, the level select, a level's instruction, pause and result buttons, and back to the
// menu, with the ads the sandbox recorded at each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "host/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(FrontDoorE2ETest, MenuSelectionLevelAndBackWithTheirAds) {
  fs::path dir = fs::temp_directory_path() / ("front-door-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path prefsFile = dir / "prefs.db";
  {
    auto prefs = st::Prefs::Open(prefsFile);
    ASSERT_TRUE(prefs.ok());
    (*prefs)->SetInt("Totalscore", 1400);  // short of Frostmaw's 1500
  }
  // Times are real seconds; every ad keeps the screen for two seconds, then the viewer closes it.
  fs::path input = dir / "input.json";
  std::ofstream(input) << R"([
    {"t": 0.8, "click": [640, 288]},
    {"t": 3.3, "click": [1105, 365]}, {"t": 3.6, "click": [1105, 365]},
    {"t": 3.9, "click": [640, 654]},
    {"t": 4.2, "click": [530, 425]},
    {"t": 6.8, "click": [785, 425]},
    {"t": 7.1, "click": [640, 654]}, {"t": 7.4, "click": [525, 412]},
    {"t": 7.8, "click": [640, 654]},
    {"t": 10.3, "click": [190, 260]},
    {"t": 10.8, "click": [640, 490]},
    {"t": 13.3, "click": [1236, 40]}, {"t": 13.6, "click": [440, 490]},
    {"t": 16.1, "call": "Mission:gameplay.NextLevel"},
    {"t": 18.6, "click": [415, 260]},
    {"t": 19.1, "click": [1236, 40]}, {"t": 19.4, "click": [640, 490]},
    {"t": 21.9, "click": [1236, 40]}, {"t": 22.2, "click": [840, 490]}
  ])";
  std::ostringstream out, err;
  int status = st::RunCommand(
      {"0", "--seconds", "25", "--prefs", prefsFile.string(), "--input", input.string(), "--ads",
       "interstitialInterval=0", "--ads", "videoSeconds=2", "--probe", "ads", "--probe",
       "inappurchase::index", "--probe", "Frostmaw.active", "--probe", "Canvas/Level0/Done.active",
       "--probe-every", "60"},
      out, err);
  ASSERT_EQ(status, 0) << err.str();

  std::vector<std::string> scenes;
  json ads;
  bool frostmawPlayed = false, cityOneMarked = false;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line);
    if (j.contains("scene")) scenes.push_back(j["scene"]);
    if (!j.contains("probe")) continue;
    if (j["probe"] == "ads") ads = j["value"];
    if (j["probe"] == "Frostmaw.active" && j["value"] == true) frostmawPlayed = true;
    if (j["probe"] == "Canvas/Level0/Done.active" && j["value"] == true) cityOneMarked = true;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "Selection", "Loading", "LevelSelect",
                                              "Level", "LevelSelect", "Level", "Level",
                                              "MainMenu"}));
  EXPECT_TRUE(frostmawPlayed) << "the creature bought is the one in the level";
  EXPECT_TRUE(cityOneMarked) << "the level select marks the level left through NEXT";

  std::vector<int> interstitials, rewarded;
  int shown = 0, rewards = 0, skips = 0;
  for (const json& event : ads) {
    if (event["event"] == "request" && event["format"] == "interstitial")
      interstitials.push_back(event["placement"]);
    if (event["event"] == "request" && event["format"] == "rewarded") rewarded.push_back(event["placement"]);
    if (event["event"] == "show" && event["format"] != "banner") ++shown;
    if (event["event"] == "reward") ++rewards;
    if (event["event"] == "skip") ++skips;
  }
  // The menu's play, the selection's play, then the level's PLAY, RESUME, NEXT, RESTART, HOME.
  EXPECT_EQ(interstitials, (std::vector<int>{0, 1, 0, 2, 1, 2, 1}));
  EXPECT_EQ(rewarded, (std::vector<int>{3}));
  EXPECT_EQ(shown, 8) << "every request found an ad ready";
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(skips, 0);

  auto prefs = st::Prefs::Open(prefsFile);
  ASSERT_TRUE(prefs.ok());
  EXPECT_EQ((*prefs)->GetInt("Frostmaw (SceneObject)"), 1);
  EXPECT_EQ((*prefs)->GetInt("Totalscore"), 1400 + 200 - 1500);
  EXPECT_EQ((*prefs)->GetInt("level.completed.City 1"), 1);
  fs::remove_all(dir);
}

}  // namespace
