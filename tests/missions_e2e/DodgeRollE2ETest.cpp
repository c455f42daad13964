// End to end: every creature of the built-in level rolls when the player taps a direction twice,
// and the roll shows: the body tumbles the way of the roll (the walk only sways it by 3 degrees).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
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
    // For every creature of the level, the built-in content with that creature first in the
    // list, so it is the chosen one (0); the first needs no copy.
    std::ifstream in(fs::path(SMASHTOWN_CONTENT_DIR) / "scenes/Level.json");
    const json scene = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    json creatures;
    for (const json& object : scene["objects"])
      if (object["name"] == "Mission") creatures = object["components"][0]["Player"];
    for (size_t i = 0; i < creatures.size(); ++i) {
      const std::string name = creatures[i].get<std::string>().substr(1);  // "@Basaltor"
      if (i == 0) {
        content_[name] = SMASHTOWN_CONTENT_DIR;
        continue;
      }
      content_[name] = contentcopy::WithLevelEdited("dodge-e2e-" + name, [&](json& level) {
        json list = creatures;
        std::swap(list[0], list[i]);
        for (json& object : level["objects"])
          if (object["name"] == "Mission") object["components"][0]["Player"] = list;
      });
    }
  }
  static void TearDownTestSuite() {
    for (const auto& [name, folder] : content_)
      if (folder != SMASHTOWN_CONTENT_DIR) fs::remove_all(folder);
  }

  // Each creature's content folder, by the creature's name.
  static inline std::map<std::string, fs::path> content_;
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

TEST_F(DodgeRollE2ETest, EveryDirectionRollsVisiblyForEveryCreature) {
  struct Case {
    std::string creature;
    const char* key;
    int axis;       // the body's Euler angle that the roll turns: 0 pitch, 2 roll
    double toward;  // its sign
  };
  std::vector<Case> cases;
  ASSERT_GE(content_.size(), 2u) << "creatures on both kinds of animation";
  for (const auto& [creature, folder] : content_)
    for (const Case& roll : {Case{creature, "w", 0, 1}, Case{creature, "s", 0, -1},
                             Case{creature, "j", 2, 1}, Case{creature, "l", 2, -1}})
      cases.push_back(roll);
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
    args.insert(args.end(), {"--content", content_[who].string()});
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
