// The built-in adventure played through its own screens in the runner, as a player would: a new
// game in slot 1, gear and a quest, a save, the hollow and back, a fall and the retry at the last
// flag, the title and slot 1 loaded again; then the store read with `smashtown prefs get`. A store
// file that is not a store costs one line, not the game; the title leads back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PrefsCommand.h"
#include "app/RunCommand.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using nlohmann::json;

struct Trace {
  std::vector<std::string> scenes;
  std::map<int, std::map<std::string, json>> probes;  // by frame
  // The last value of `probe` at or before `frame`.
  json At(int frame, const std::string& probe) const {
    json found;
    for (const auto& [at, values] : probes) {
      if (at > frame) break;
      if (auto it = values.find(probe); it != values.end()) found = it->second;
    }
    return found;
  }
};

constexpr const char* kWeapon = "#Player:InventoryC.weaponEquip";
constexpr const char* kArmor = "#Player:InventoryC.armorEquip";
constexpr const char* kQuests = "#Player:QuestStatC.questSlot";
constexpr const char* kPotions = "#Player:InventoryC.itemQuantity[0]";
constexpr const char* kName = "#Player:StatusC.characterName";
constexpr const char* kPlace = "#Player.position";

// Frames of the script (60 a second of unscaled time).
constexpr int kBeforeTheFirstFall = 1735;  // the hide taken off after the flag
constexpr int kAfterTheRetry = 2000;
constexpr int kEnd = 44 * 60;

Trace Play(const std::string& prefs) {
  std::ostringstream out, err;
  const int status = st::RunCommand(
      {"Title", "--seconds", "44", "--prefs", prefs, "--input",
       std::string(SMASHTOWN_TEST_SCENES) + "/e2e_save_adventure.json", "--probe-every", "5",
       "--probe", kWeapon, "--probe", kArmor, "--probe", kQuests, "--probe", kPotions, "--probe",
       kName, "--probe", kPlace},
      out, err);
  EXPECT_EQ(status, 0) << err.str();
  Trace run;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json entry = json::parse(line);
    if (entry.contains("scene")) run.scenes.push_back(entry["scene"]);
    if (entry.contains("probe")) run.probes[entry["frame"]][entry["probe"]] = entry["value"];
  }
  return run;
}

// What `smashtown prefs get KEY` prints; "" for a key the store does not hold.
std::string PrefsGet(const std::string& prefs, const std::string& key) {
  std::ostringstream out, err;
  if (st::PrefsCommand({"--prefs", prefs, "get", key}, out, err) != 0) return "";
  std::string value = out.str();
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

TEST(AdventureE2ETest, NothingOfThePlayersProgressIsLostOnTheWayRound) {
  st::coretest::TempDir dir;
  const std::string prefs = (dir.path() / "prefs.db").string();
  const Trace run = Play(prefs);
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"Title", "Meadow", "Hollow", "Meadow", "Title",
                                                  "Meadow"}));

  // Played after the north flag: the hide came off, then the wanderer fell.
  EXPECT_EQ(run.At(kBeforeTheFirstFall, kArmor), 0);
  // The retry brings it back at the flag as it was there.
  EXPECT_EQ(run.At(kAfterTheRetry, kName), "Bramble");
  EXPECT_EQ(run.At(kAfterTheRetry, kWeapon), 1);
  EXPECT_EQ(run.At(kAfterTheRetry, kArmor), 2);
  EXPECT_EQ(run.At(kAfterTheRetry, kQuests)[0], 1);
  EXPECT_EQ(run.At(kAfterTheRetry, kPotions), 3);
  const json place = run.At(kAfterTheRetry, kPlace);
  EXPECT_NEAR(place[2].get<double>(), 9.8, 0.5) << "at the north flag, not where it fell";

  // Slot 1 loaded from the title: the character as saved, at the meadow's spawn point.
  EXPECT_EQ(run.At(kEnd, kName), "Bramble");
  EXPECT_EQ(run.At(kEnd, kWeapon), 1);
  EXPECT_EQ(run.At(kEnd, kArmor), 2);
  EXPECT_EQ(run.At(kEnd, kQuests)[0], 1);
  EXPECT_EQ(run.At(kEnd, kPotions), 3);

  struct Stored {
    const char* key;
    const char* value;
  };
  const Stored stored[] = {
      {"SaveSlot", "1"},     {"Loadgame", "0"},    {"PreviousSave1", "10"}, {"Name1", "Bramble"},
      {"PlayerID1", "0"},    {"WeaEquip1", "1"},   {"ArmoEquip1", "2"},     {"Item01", "1"},
      {"ItemQty01", "3"},    {"Equipm01", "0"},    {"QuestSize1", "20"},    {"Questslot01", "1"},
      {"Skill01", "1"},      {"SkillList11", "2"}, {"TempName", "Bramble"}, {"TempArmoEquip", "2"},
  };
  for (const Stored& entry : stored) EXPECT_EQ(PrefsGet(prefs, entry.key), entry.value) << entry.key;
  EXPECT_EQ(PrefsGet(prefs, "PreviousSave0"), "") << "slot 0 was never used";
}

TEST(AdventureE2ETest, ABadStoreFileIsOneLineAndTheGameGoesOn) {
  st::coretest::TempDir dir;
  const std::filesystem::path file = dir.path() / "prefs.db";
  const std::string garbage = "not a store at all";
  std::ofstream(file) << garbage;
  std::ostringstream out, err;
  ASSERT_EQ(st::RunCommand({"Title", "--frames", "120", "--prefs", file.string(), "--input",
                            std::string(SMASHTOWN_TEST_SCENES) + "/e2e_save_adventure.json"},
                           out, err),
            0)
      << err.str();
  int storeLines = 0;
  bool played = false;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json entry = json::parse(line);
    if (entry.contains("log") && entry["log"].get<std::string>().find(file.string()) != std::string::npos)
      ++storeLines;
    if (entry.contains("scene") && entry["scene"] == "Meadow") played = true;
  }
  EXPECT_EQ(storeLines, 1) << out.str();
  EXPECT_TRUE(played) << "a new game starts all the same";
  std::ifstream kept(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage)
      << "the file is left as it was, for the player to mend";
}

}  // namespace

TEST(AdventureE2ETest, TheTitlesMainMenuButtonLeadsBackToTheGame) {
  st::coretest::TempDir dir;
  const std::filesystem::path input = dir.path() / "back.json";
  std::ofstream(input) << R"([{"t": 1.0, "click": [150, 665]}])";
  std::ostringstream out, err;
  ASSERT_EQ(st::RunCommand({"Title", "--seconds", "2", "--input", input.string()}, out, err), 0)
      << err.str();
  EXPECT_NE(out.str().find(R"({"frame":60,"scene":"MainMenu"})"), std::string::npos) << out.str();
}
