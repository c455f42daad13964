// End to end: both creatures of the built-in level roll when the player taps a direction twice,
// and the roll shows: the body tumbles the way of the roll (the walk only sways it by 3 degrees).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "tests/support/ContentCopy.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DodgeRollE2ETest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The built-in content with the creature list turned round, so the chosen creature (0) is
    // Basaltor, the one on the parameter-driven animator.
    basaltorFirst_ = contentcopy::WithLevelEdited("dodge-e2e", [](json& scene) {
      for (json& object : scene["objects"])
        if (object["name"] == "Mission") object["components"][0]["Player"] = {"@Basaltor", "@Grumblor"};
    });
  }
  static void TearDownTestSuite() { fs::remove_all(basaltorFirst_); }

  static inline fs::path basaltorFirst_;
};

// The largest turn of an Euler angle away from 0, in degrees.
double Tilt(const json& euler) {
  double most = 0;
  for (const json& angle : euler) {
    double a = std::fmod(angle.get<double>() + 180.0, 360.0);
    if (a < 0) a += 360;
    most = std::max(most, std::abs(a - 180.0));
  }
  return most;
}

TEST_F(DodgeRollE2ETest, EveryDirectionRollsVisiblyForBothCreatures) {
  struct Case {
    const char* creature;
    const char* key;
    int axis;       // the body's Euler angle that the roll turns: 0 pitch, 2 roll
    double toward;  // its sign
  };
  const Case cases[] = {
      {"Grumblor", "w", 0, 1}, {"Grumblor", "s", 0, -1}, {"Grumblor", "a", 2, 1},
      {"Grumblor", "d", 2, -1}, {"Basaltor", "w", 0, 1}, {"Basaltor", "s", 0, -1},
      {"Basaltor", "a", 2, 1},  {"Basaltor", "d", 2, -1},
  };
  for (const Case& c : cases) {
    const std::string who = c.creature;
    SCOPED_TRACE(who + " tapping " + c.key);
    const fs::path input = fs::temp_directory_path() /
                           ("dodge-e2e-" + std::to_string(::getpid()) + "-" + who + c.key + ".json");
    const std::string key = c.key;
    std::ofstream(input) << R"([{"t": 0.2, "call": "Mission:gameplay.PlayGame"},
      {"t": 1.0, "key": ")" + key + R"(", "down": true}, {"t": 1.05, "key": ")" + key + R"(", "down": false},
      {"t": 1.25, "key": ")" + key + R"(", "down": true}, {"t": 1.3, "key": ")" + key + R"(", "down": false}])";
    std::vector<std::string> args = {"Level", "--arg", "0", "--seconds", "2", "--input", input.string(),
                                     "--probe-every", "1",
                                     "--probe", who + "/Body.localRotation",
                                     "--probe", who + ":PlayerInputControllerC.dodging",
                                     "--probe", who + ":StatusC.dodge"};
    if (who == "Basaltor") args.insert(args.end(), {"--content", basaltorFirst_.string()});
    std::ostringstream out, err;
    ASSERT_EQ(st::RunCommand(args, out, err), 0) << err.str();
    fs::remove(input);

    int rollingFrames = 0;
    double deepest = 0;  // the body's turn the roll's way, while rolling
    bool evading = false;
    json rotation;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      json j = json::parse(line);
      ASSERT_FALSE(j.contains("log") && j["log"].get<std::string>().find("no state") != std::string::npos)
          << j["log"];
      if (!j.contains("probe")) continue;
      const std::string probe = j["probe"];
      if (probe == who + "/Body.localRotation") rotation = j["value"];
      if (probe == who + ":StatusC.dodge") evading = evading || j["value"] == true;
      if (probe == who + ":PlayerInputControllerC.dodging" && j["value"] == true) {
        ++rollingFrames;
        double a = std::fmod(rotation[c.axis].get<double>() + 180.0, 360.0) - 180.0;
        deepest = std::max(deepest, a * c.toward);
        EXPECT_LT(Tilt(rotation), 35.0);
      }
    }
    EXPECT_NEAR(rollingFrames, 30, 1) << "half a second of rolling";
    EXPECT_TRUE(evading);
    EXPECT_GT(deepest, 20.0) << "the roll's tumble shows";
  }
}

}  // namespace
