// End to end: every level of the build can be won by playing it. TargetSeeker holds the axes a
// player would (turning with "Horizontal", walking with "Vertical") on the creature's own motor,
// input and camera, and goes for the nearest prop or target; each level must reach its success
// panel within its time, over ground the walls keep it on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "tests/support/ContentCopy.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/support/TargetSeeker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class EveryLevelE2ETest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!st::Types().Find("TargetSeeker")) st::Types().Register<TargetSeeker>();
    content_ = contentcopy::WithLevelEdited("every-level-e2e", [](json& scene) {
      for (json& object : scene["objects"])
        if (object.value("tag", "") == "Player") object["components"].push_back({{"type", "TargetSeeker"}});
    });
  }
  static void TearDownTestSuite() { fs::remove_all(content_); }

  static inline fs::path content_;
};

TEST_F(EveryLevelE2ETest, EachLevelIsWonByPlayingIt) {
  std::ifstream in(content_ / "build.json");
  const json build = json::parse(in, nullptr, true, /*ignore_comments=*/true);
  const fs::path input = content_ / "play.json";
  std::ofstream(input) << R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"}])";
  ASSERT_GE(build["levels"].size(), 10u);
  for (const json& level : build["levels"]) {
    if (level["scene"] != "Level") continue;  // the training yard is no mission
    const std::string argument = level["argument"];
    SCOPED_TRACE(level["name"].get<std::string>() + " (" + argument + ")");
    std::ostringstream out, err;
    int status = st::RunCommand({"Level", "--content", content_.string(), "--arg", argument,
                                 "--seconds", "150", "--seed", "7", "--input", input.string(),
                                 "--probe-every", "30", "--probe", "HUD/Success.active", "--probe",
                                 "HUD/Failed.active", "--probe", "gameplay::enemyCount",
                                 "--probe", "HUD/Bar:Image.fillAmount", "--probe", "#Player.position"},
                                out, err);
    ASSERT_EQ(status, 0) << err.str();
    bool won = false, failed = false;
    json last;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      json j = json::parse(line);
      if (!j.contains("probe")) continue;
      last[j["probe"].get<std::string>()] = j["value"];
      if (j["probe"] == "HUD/Success.active" && j["value"] == true) won = true;
      if (j["probe"] == "HUD/Failed.active" && j["value"] == true) failed = true;
    }
    EXPECT_TRUE(won) << "targets left " << last["gameplay::enemyCount"] << ", bar "
                     << last["HUD/Bar:Image.fillAmount"] << ", creature at " << last["#Player.position"];
    EXPECT_FALSE(failed);
  }
}

TEST_F(EveryLevelE2ETest, HoldingOneWayEndsAtTheWallsOfEveryLevel) {
  // The player's own controls on the built-in content: turn a quarter more each level, then
  // hold forward long enough to cross the whole field twice.
  for (int level = 0; level <= 9; ++level) {
    const int quarters = level % 4;
    SCOPED_TRACE("level " + std::to_string(level) + ", turned " + std::to_string(90 * quarters));
    const fs::path input = content_ / ("hold-" + std::to_string(level) + ".json");
    // A full "Horizontal" turns 5 degrees a frame: 18 frames make a quarter.
    std::ofstream(input) << R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"},
      {"t": 0.5, "axis": "Horizontal", "value": 1},
      {"t": )" << 0.5 + 18 * quarters / 60.0 + 0.001 << R"(, "axis": "Horizontal", "value": 0},
      {"t": 2, "axis": "Vertical", "value": 1}])";
    std::ostringstream out, err;
    ASSERT_EQ(st::RunCommand({"Level", "--arg", std::to_string(level), "--seconds", "60",
                              "--input", input.string(), "--probe", "#Player.position"},
                             out, err),
              0)
        << err.str();
    json position;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      json j = json::parse(line);
      if (j.contains("probe")) position = j["value"];
    }
    ASSERT_TRUE(position.is_array()) << "the creature is playing";
    EXPECT_LT(std::abs(position[0].get<double>()), 60.0) << position;
    EXPECT_LT(std::abs(position[2].get<double>()), 42.5) << position;
    EXPECT_GT(position[1].get<double>(), 1.0) << "still on the ground: " << position;
  }
}

}  // namespace
