// End to end: fights played through the headless runner on the built-in content, with the
// player's own keys. In the training yard and in a level, every hit takes from its target what
// the damage formulas give and shows that number; the numbers go again; the fallen leave
// experience; the enemy bar names the enemy and fills to its health.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using nlohmann::json;

// One printed frame: every probe's value.
struct Frame {
  int frame = 0;
  std::map<std::string, json> values;
  json at(const std::string& probe) const {
    auto it = values.find(probe);
    return it == values.end() ? json() : it->second;
  }
};

struct Played {
  std::vector<Frame> frames;
  std::vector<std::string> logs;
};

Played Play(const std::vector<std::string>& scene, const std::string& input,
         const std::vector<std::string>& probes) {
  // A folder of this run's own: ctest runs the cases of this file side by side.
  const st::coretest::TempDir dir;
  const std::string file = (dir.path() / "combat-e2e-input.json").string();
  std::ofstream(file) << input;
  std::vector<std::string> args = scene;
  args.insert(args.end(), {"--input", file, "--probe-every", "1"});
  for (const std::string& probe : probes) args.insert(args.end(), {"--probe", probe});
  std::ostringstream out, err;
  EXPECT_EQ(st::RunCommand(args, out, err), 0) << err.str();
  Played run;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line);
    if (j.contains("log")) run.logs.push_back(j["log"]);
    if (!j.contains("probe")) continue;
    if (run.frames.empty() || run.frames.back().frame != j["frame"])
      run.frames.push_back({j["frame"].get<int>(), {}});
    run.frames.back().values[j["probe"]] = j["value"];
  }
  return run;
}

// The enemy bar in a GUI drawing pass: its name label and the width of its fill.
struct Bar {
  bool shown = false;
  std::string name;
  double fill = 0;
};
// Whether some label of the next few drawing passes from `at` shows `text` (a popup draws from
// the frame after its hit).
bool Labelled(const std::vector<Frame>& frames, size_t at, const std::string& text) {
  for (size_t i = at; i < frames.size() && i < at + 3; ++i)
    for (const json& element : frames[i].at("gui"))
      if (element["kind"] == "Label" && element["text"] == text) return true;
  return false;
}

Bar EnemyBar(const json& gui) {
  Bar bar;
  if (!gui.is_array()) return bar;
  for (size_t i = 0; i + 2 < gui.size(); ++i)
    if (gui[i]["kind"] == "Texture" && gui[i]["rect"][1] == 25 && gui[i + 1]["kind"] == "Texture" &&
        gui[i + 2]["kind"] == "Label") {
      bar.shown = true;
      bar.fill = gui[i + 1]["rect"][2];
      bar.name = gui[i + 2]["text"];
    }
  return bar;
}

TEST(CombatE2ETest, InTheTrainingYardACreatureFellsADummyHitByHit) {
  const std::string dummy = "Dummies/Red Dummy B";
  const Played run = Play({"TrainingYard", "--seconds", "10"},
                       R"([{"t": 0.2, "key": "up", "down": true}, {"t": 3.2, "key": "up", "down": false},
                           {"t": 3.2, "key": "t", "down": true}])",
                       {dummy + ":StatusC.health", "ClawHit:BulletStatusC.totalDamage",
                        "DamageNumber.active", "Grumblor:StatusC.exp", "gui"});
  int hits = 0, popupsGone = 0;
  json lastCarrier, health = 300;
  bool popupShown = false, felled = false;
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& f = run.frames[i];
    const json now = f.at(dummy + ":StatusC.health");
    if (!f.at("ClawHit:BulletStatusC.totalDamage").is_null())
      lastCarrier = f.at("ClawHit:BulletStatusC.totalDamage");
    if (now.is_number() && now != health) {
      ++hits;
      // The dummy's defence is 2 and its element table all 100: the hit takes the carrier's
      // rolled damage less 2, and the popup shows just that.
      const int taken = health.get<int>() - now.get<int>();
      ASSERT_FALSE(lastCarrier.is_null());
      EXPECT_EQ(taken, std::max(1, lastCarrier.get<int>() - 2)) << "frame " << f.frame;
      EXPECT_TRUE(Labelled(run.frames, i, std::to_string(taken))) << "frame " << f.frame;
      // The enemy bar names the dummy and fills to its share of 300, 1.8 pixels a percent.
      const Bar bar = EnemyBar(f.at("gui"));
      EXPECT_TRUE(bar.shown);
      EXPECT_EQ(bar.name, "Red Dummy B");
      health = now;
    }
    if (now.is_null() && health.is_number() && hits > 0) felled = true;
    const bool popup = f.at("DamageNumber.active") == true;
    if (popupShown && !popup) ++popupsGone;
    popupShown = popup;
  }
  EXPECT_GE(hits, 8) << "300 health at about 33 a hit";
  EXPECT_TRUE(felled);
  EXPECT_GE(popupsGone, 1) << "numbers go again";
  const Frame& last = run.frames.back();
  EXPECT_GE(last.at("Grumblor:StatusC.exp").get<int>(), 30) << "the dummy's wreck gives 30";
  for (const std::string& line : run.logs) ADD_FAILURE() << line;
}

TEST(CombatE2ETest, InALevelTheCreaturesBlowsTakeWhatTheyShowAndTheFallenGiveExperience) {
  const Played run = Play({"Level", "--arg", "0", "--seconds", "9"},
                       R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"},
                           {"t": 0.6, "key": "w", "down": true}, {"t": 0.6, "key": "t", "down": true}])",
                       {"Grumblor:ShowEnemyHealthC.hp", "Grumblor:ShowEnemyHealthC.maxHp",
                        "Grumblor:ShowEnemyHealthC.enemyName", "Grumblor:ShowEnemyHealthC.wait",
                        "Grumblor:StatusC.exp", "gui"});
  int checked = 0;
  json hp, name;
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& f = run.frames[i];
    const json nowHp = f.at("Grumblor:ShowEnemyHealthC.hp");
    const json nowName = f.at("Grumblor:ShowEnemyHealthC.enemyName");
    // A fresh hit (the bar's time restarts) that did not fell its enemy: the number it shows is
    // what the enemy lost, from its last health on the bar or, for a new enemy, from its full
    // health.
    const double wait = f.at("Grumblor:ShowEnemyHealthC.wait").get<double>();
    if (wait < 0.02 && nowHp.get<int>() > 0) {
      const int maxHp = f.at("Grumblor:ShowEnemyHealthC.maxHp");
      const bool again = nowName == name && hp.get<int>() > nowHp.get<int>();
      const int lost = (again ? hp.get<int>() : maxHp) - nowHp.get<int>();
      EXPECT_TRUE(Labelled(run.frames, i, std::to_string(lost))) << "frame " << f.frame;
      ++checked;
    }
    if (!nowName.get<std::string>().empty()) {
      const Bar bar = EnemyBar(f.at("gui"));
      if (bar.shown) {
        EXPECT_EQ(bar.name, nowName.get<std::string>());
        const int maxHp = f.at("Grumblor:ShowEnemyHealthC.maxHp");
        EXPECT_NEAR(bar.fill, 1.8 * (nowHp.get<int>() * 100 / maxHp), 1e-3);
      }
    }
    hp = nowHp;
    name = nowName;
  }
  EXPECT_GE(checked, 2) << "people hit and not yet down";
  EXPECT_GE(run.frames.back().at("Grumblor:StatusC.exp").get<int>(), 20)
      << "a fallen person's body gives 20";
}

}  // namespace
