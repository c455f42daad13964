// End to end: City 1 played through the creature's own controls (TargetSeeker, as in the run
// that wins every level) sounds like a game: the level's music, the button's click, the crash of
// each kind of prop, the creature's steps, the people's cries and the success sting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TargetSeeker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SoundsE2ETest, AWonCityOneRunPlaysAtLeastSixDistinctSounds) {
  if (!st::Types().Find("TargetSeeker")) st::Types().Register<TargetSeeker>();
  const fs::path content = contentcopy::WithLevelEdited("sounds-e2e", [](json& scene) {
    for (json& object : scene["objects"])
      if (object.value("tag", "") == "Player") object["components"].push_back({{"type", "TargetSeeker"}});
  });
  const fs::path input = content / "play.json";
  // SMASH! on the instructions panel, clicked where it is drawn.
  std::ofstream(input) << R"([{"t": 0.2, "click": [640, 490]}])";
  std::ostringstream out, err;
  const int status = st::RunCommand({"Level", "--content", content.string(), "--arg", "0",
                                     "--seconds", "150", "--seed", "7", "--input", input.string(),
                                     "--probe", "sounds", "--probe", "HUD/Success.active"},
                                    out, err);
  fs::remove_all(content);
  ASSERT_EQ(status, 0) << err.str();

  json sounds, won;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j.value("probe", "") == "sounds") sounds = j["value"];
    if (j.value("probe", "") == "HUD/Success.active") won = j["value"];
  }
  EXPECT_EQ(won, true);
  std::set<std::string> distinct;
  for (const json& sound : sounds) distinct.insert(sound["clip"].get<std::string>());
  std::string heard;
  for (const std::string& clip : distinct) heard += " " + clip;
  EXPECT_GE(distinct.size(), 6u) << "heard:" << heard;
  for (const char* expected : {"sounds/music_level", "sounds/click", "sounds/step", "sounds/success"})
    EXPECT_TRUE(distinct.contains(expected)) << expected << " missing; heard:" << heard;
}

}  // namespace
