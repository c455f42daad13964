// The scene-file path end to end: the headless runner loads a physics fixture and probes a
// falling box.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/RunCommand.h"

namespace st {
namespace {

TEST(PhysicsRunnerTest, TheRunnerProbesABoxFallingOntoTheFloor) {
  std::ostringstream out, err;
  std::string scene = std::string(SMASHTOWN_TEST_SCENES) + "/physics_fall.json";
  int status = RunCommand({scene, "--seconds", "3", "--probe", "Box.position", "--probe-every",
                           "30", "--probe", "Box:Rigidbody.velocity"},
                          out, err);
  ASSERT_EQ(status, 0) << err.str();
  std::vector<float> heights;
  nlohmann::json lastVelocity;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto record = nlohmann::json::parse(line);
    if (record.value("probe", "") == "Box.position") heights.push_back(record["value"][1]);
    if (record.value("probe", "") == "Box:Rigidbody.velocity") lastVelocity = record["value"];
  }
  ASSERT_GE(heights.size(), 3u) << out.str();
  EXPECT_NEAR(heights.front(), 5, 1e-4);
  EXPECT_LT(heights[1], 5);             // falling after half a second
  EXPECT_NEAR(heights.back(), 0.5, 0.05);  // resting on the floor
  ASSERT_TRUE(lastVelocity.is_array());
  EXPECT_NEAR(lastVelocity[1].get<float>(), 0, 0.05);
}

}  // namespace
}  // namespace st
