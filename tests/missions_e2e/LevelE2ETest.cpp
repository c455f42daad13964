// End to end: the built-in level scene played through the headless runner, in process. The
// creature is steered by TestMover (a stand-in for the player's own control, added to the
// creatures of a copy of the built-in content), so fences, barrels, trees and people meet it
// through real physics contacts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/PrefsCommand.h"
#include "app/RunCommand.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestMover.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelE2ETest : public testing::Test {
 public:
  // One printed frame: its game time and every probe's value.
  struct Frame {
    int frame = 0;
    double time = 0;
    std::map<std::string, json> values;
    json at(const std::string& probe) const {
      auto it = values.find(probe);
      return it == values.end() ? json() : it->second;
    }
  };

 protected:
  static void SetUpTestSuite() {
    if (!st::Types().Find("TestMover")) st::Types().Register<TestMover>();
    // The built-in content, with TestMover on every creature of the level scene in place of the
    // player's own control (turned off), so a run follows the same path every time.
    int creatures = 0;
    content_ = contentcopy::WithLevelEdited("missions-e2e", [&](json& scene) {
      for (json& object : scene["objects"])
        if (object.value("tag", "") == "Player") {
          for (json& component : object["components"])
            if (component["type"] == "PlayerInputControllerC" || component["type"] == "CharacterMotorC")
              component["enabled"] = false;
          object["components"].push_back({{"type", "TestMover"}});
          ++creatures;
        }
    });
    ASSERT_GE(creatures, 2);
  }
  static void TearDownTestSuite() { fs::remove_all(content_); }

  void TearDown() override {
    for (auto& file : written_) fs::remove(file);
  }

  fs::path Temp(const std::string& what) {
    fs::path file = fs::temp_directory_path() /
                    ("missions-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(written_.size()) + what);
    written_.push_back(file);
    return file;
  }

  struct Run {
    int status = 0;
    std::string err;
    std::vector<Frame> frames;
    std::vector<std::string> logs;
    std::vector<std::string> scenes;
    fs::path prefs;
  };

  Run Play(const std::string& level, double seconds, const std::string& events,
           std::vector<std::string> extra = {}) {
    fs::path input = Temp("-input.json");
    std::ofstream(input) << events;
    Run run;
    run.prefs = Temp("-prefs.db");
    std::vector<std::string> args = {"Level",   "--content", content_.string(), "--arg", level,
                                     "--seconds", std::to_string(seconds), "--seed", "1",
                                     "--input", input.string(), "--prefs", run.prefs.string(),
                                     "--probe-every", "6"};
    for (const char* probe : kProbes) args.insert(args.end(), {"--probe", probe});
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    run.status = st::RunCommand(args, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      json j = json::parse(line);
      if (j.contains("log")) run.logs.push_back(j["log"]);
      if (j.contains("scene")) run.scenes.push_back(j["scene"]);
      if (!j.contains("probe")) continue;
      if (run.frames.empty() || run.frames.back().frame != j["frame"])
        run.frames.push_back({j["frame"].get<int>(), j["time"].get<double>(), {}});
      run.frames.back().values[j["probe"]] = j["value"];
    }
    return run;
  }

  // The first printed frame where `probe` has `value`.
  static const Frame* First(const Run& run, const std::string& probe, const json& value) {
    for (const Frame& f : run.frames)
      if (f.at(probe) == value) return &f;
    return nullptr;
  }
  static bool Ever(const Run& run, const std::string& probe, const json& value) {
    return First(run, probe, value) != nullptr;
  }

  static std::string Pref(const fs::path& prefs, const std::string& key) {
    std::ostringstream out, err;
    st::PrefsCommand({"--prefs", prefs.string(), "get", key}, out, err);
    std::string value = out.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    return value;
  }

  static constexpr const char* kProbes[] = {
      "HUD/Success.active", "HUD/Failed.active",          "HUD/Instructions.active",
      "gameplay::enemyCount", "HUD/Bar:Image.fillAmount", "Mission:gameplay.Score",
      "Mission:gameplay.completed", "HUD/Time:Text.text", "Grumblor.active",
      "count(#Enemy)",        "Grumblor.position",        "CreatureWreck.active"};

  static inline fs::path content_;
  std::vector<fs::path> written_;
};

// Game time stands still from the frame the game froze; returns that time.
double FrozenAt(const std::vector<LevelE2ETest::Frame>& frames) {
  EXPECT_GE(frames.size(), 3u);
  const double last = frames.back().time;
  EXPECT_DOUBLE_EQ(frames[frames.size() - 2].time, last) << "the game never froze";
  return last;
}

TEST_F(LevelE2ETest, WalkingDownMainStreetSmashesEverythingAndCompletesCityOne) {
  // Close the instructions, then stomp straight up Main Street from the city start: seven
  // props stand in the way and the people are scattered along the street.
  Run run = Play("0", 14, R"([
    {"t": 0.2, "call": "Mission:gameplay.PlayGame"},
    {"t": 0.3, "axis": "Vertical", "value": 1},
    {"t": 8.3, "axis": "Vertical", "value": 0}
  ])");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.frames.empty());
  EXPECT_EQ(run.frames.front().values["gameplay::enemyCount"], 6);
  EXPECT_EQ(run.frames.front().values["Grumblor.position"], json({40.0, 2.2, -32.0}));
  EXPECT_FALSE(Ever(run, "HUD/Failed.active", true));
  EXPECT_EQ(run.frames.back().values["HUD/Instructions.active"], false);

  // Both halves of the goal are reached by contact: every target down, the bar full.
  const Frame* allDown = First(run, "gameplay::enemyCount", 0);
  ASSERT_NE(allDown, nullptr) << "the targets on Main Street were not all taken down";
  const Frame* full = First(run, "HUD/Bar:Image.fillAmount", 1.0);
  ASSERT_NE(full, nullptr) << "the bar never filled";
  // Seven smashes of 30 points each, on a fresh store.
  EXPECT_EQ(run.frames.back().values["Mission:gameplay.Score"], 210);

  const Frame* shown = First(run, "HUD/Success.active", true);
  ASSERT_NE(shown, nullptr);
  const double decided = std::max(allDown->time, full->time);
  EXPECT_NEAR(shown->time - decided, 1.0, 0.11);  // probes print every 6 frames
  EXPECT_EQ(shown->at("Mission:gameplay.completed"), true);
  EXPECT_NEAR(FrozenAt(run.frames) - shown->time, 2.0, 0.11);
  // Success set the counter to 1; people still standing in the way may bring it to 0 before
  // the freeze, and that neither starts the success again nor fails the level.
  EXPECT_LE(run.frames.back().values["gameplay::enemyCount"].get<int>(), 1);
  EXPECT_EQ(run.frames.back().values["HUD/Success.active"], true);
  EXPECT_EQ(Pref(run.prefs, "level.completed.City 1"), "1");
  EXPECT_EQ(Pref(run.prefs, "Totalscore"), "210");
}

TEST_F(LevelE2ETest, StandingStillInTheTownSquareFailsWhenTheTimeRunsOut) {
  // Town Square 1: the creature stays where the scene put it, the police surround it, 90 s.
  Run run = Play("5", 96, R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"}])");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.frames.front().values["Grumblor.position"], json({0.0, 2.2, -12.0}));
  EXPECT_EQ(run.frames.front().values["count(#Enemy)"], 6);  // the police squad, nobody else
  EXPECT_FALSE(Ever(run, "HUD/Success.active", true));
  const Frame* shown = First(run, "HUD/Failed.active", true);
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR(shown->time, 91.0, 0.11);
  EXPECT_EQ(shown->at("HUD/Time:Text.text"), "00:00");
  EXPECT_NEAR(FrozenAt(run.frames) - shown->time, 2.0, 0.11);
  EXPECT_EQ(run.frames.back().values["Mission:gameplay.completed"], false);
  EXPECT_EQ(Pref(run.prefs, "level.completed.Town Square 1"), "");
}

TEST_F(LevelE2ETest, TheCreaturesDeathFailsTheVillageLevel) {
  // No enemy can hurt the creature yet, so the fatal hit is the call its StatusC would get
  // from a damage carrier: Death. The creature is gone, its wreck lies there, the failure
  // panel follows one second later.
  Run run = Play("7", 5, R"([
    {"t": 0.2, "call": "Mission:gameplay.PlayGame"},
    {"t": 1.0, "call": "Grumblor:StatusC.Death"}
  ])");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.frames.front().values["Grumblor.position"], json({-40.0, 2.2, -32.0}));
  const Frame* gone = First(run, "Grumblor.active", false);
  ASSERT_NE(gone, nullptr);
  EXPECT_NEAR(gone->time, 1.0, 0.11);
  EXPECT_FALSE(Ever(run, "HUD/Success.active", true));
  const Frame* shown = First(run, "HUD/Failed.active", true);
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR(shown->time - gone->time, 1.0, 0.11);
  EXPECT_NEAR(FrozenAt(run.frames) - shown->time, 2.0, 0.11);
  EXPECT_EQ(gone->at("CreatureWreck.active"), true);
  EXPECT_NE(run.frames.back().values["gameplay::enemyCount"], 0);
}

TEST_F(LevelE2ETest, TheSuccessPanelsNextButtonLeadsToTheLevelSelect) {
  // The same walk; once the game is frozen, a click on the panel's NEXT button.
  Run run = Play("0", 16, R"([
    {"t": 0.2, "call": "Mission:gameplay.PlayGame"},
    {"t": 0.3, "axis": "Vertical", "value": 1},
    {"t": 8.3, "axis": "Vertical", "value": 0},
    {"t": 14.0, "click": [440, 490]}
  ])");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.scenes.size(), 2u);
  EXPECT_EQ(run.scenes[0], "Level");
  EXPECT_EQ(run.scenes[1], "LevelSelect");
  EXPECT_EQ(Pref(run.prefs, "level.completed.City 1"), "1");
}

TEST_F(LevelE2ETest, EveryLevelOfTheBuildHasItsRowAndEnoughTargets) {
  std::ifstream in(content_ / "build.json");
  json build = json::parse(in, nullptr, true, /*ignore_comments=*/true);
  ASSERT_GE(build["levels"].size(), 9u);
  for (const json& level : build["levels"]) {
    if (level["scene"] != "Level") continue;  // the training yard is no mission
    const std::string argument = level["argument"];
    Run run = Play(argument, 0.05, "[]",
                   {"--probe", "HUD/Instructions/Text:Text.text", "--probe", "HUD/Enemies:Text.text",
                    "--probe", "HUD/Instructions/Keys:Text.text"});
    ASSERT_EQ(run.status, 0) << argument << ": " << run.err;
    EXPECT_EQ(level["scene"], "Level");
    const Frame& first = run.frames.front();
    for (const std::string& log : run.logs) ADD_FAILURE() << argument << ": " << log;
    EXPECT_NE(first.at("HUD/Instructions/Text:Text.text"), "") << argument;
    // A keyboard player learns there how to walk and how to attack (A and D do not turn).
    const std::string keys = first.at("HUD/Instructions/Keys:Text.text");
    EXPECT_NE(keys.find("W or the arrows walk"), std::string::npos) << argument;
    EXPECT_NE(keys.find("T or R to attack"), std::string::npos) << argument;
    const int targets = first.at("gameplay::enemyCount");
    EXPECT_GT(targets, 0) << argument;
    EXPECT_EQ(first.at("HUD/Enemies:Text.text"), std::to_string(targets)) << argument;
    // Nobody can be taken down twice: the level needs at least as many targets as it has.
    EXPECT_GE(first.at("count(#Enemy)").get<int>(), targets) << argument;
    // The chosen creature stands at the level's own start.
    const double x = first.at("Grumblor.position")[0];
    if (std::stoi(argument) <= 4) EXPECT_EQ(x, 40.0) << argument;
    else if (std::stoi(argument) >= 7) EXPECT_EQ(x, -40.0) << argument;
    else EXPECT_EQ(x, 0.0) << argument;
  }
}

TEST_F(LevelE2ETest, ThePanelsButtonsPlayPauseAndResumeByClicks) {
  // SMASH! on the instructions, then the pause button in the top-right corner, then RESUME.
  Run run = Play("3", 3, R"([
    {"t": 0.2, "click": [640, 490]},
    {"t": 1.0, "click": [1236, 40]},
    {"t": 2.0, "click": [440, 490]}
  ])",
                 {"--probe", "HUD/Pause.active"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Frame* played = First(run, "HUD/Instructions.active", false);
  ASSERT_NE(played, nullptr);
  EXPECT_NEAR(played->time, 0.2, 0.11);
  const Frame* paused = First(run, "HUD/Pause.active", true);
  ASSERT_NE(paused, nullptr);
  std::vector<double> whilePaused;
  for (const Frame& f : run.frames)
    if (f.at("HUD/Pause.active") == true) whilePaused.push_back(f.time);
  ASSERT_GE(whilePaused.size(), 2u);
  EXPECT_DOUBLE_EQ(whilePaused.front(), whilePaused.back());  // game time holds
  EXPECT_EQ(run.frames.back().at("HUD/Pause.active"), false);
  EXPECT_GT(run.frames.back().time, whilePaused.back());  // and runs again after RESUME
}

}  // namespace
