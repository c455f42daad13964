// Shared by the ad tests: a content folder whose build names the ad fixtures and carries the
// identifiers, and an engine whose sandbox network is set before the controller starts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsSequence.h"
#include "host/ads/SandboxAdNetwork.h"
#include "host/core/Engine.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace adstest {

// Runs the ad controller on an engine against the sandbox network and lets a test read back what
// happened. SetUp writes the build into a temporary folder; Start builds the engine over it,
// configures the sandbox, loads the scene and steps four frames. After that a test moves time with
// Run and reads the network's events or the log. These helpers dereference the engine, which is
// null until Start has run or a derived fixture has made one. A frame of 1/8 second is exact in
// binary, so frame times add up without rounding.
inline constexpr float kFrame = 0.125f;
inline constexpr const char* kAdmobInterstitial = "ca-app-pub-4411702216358290/7031562248";
inline constexpr const char* kAdmobRewarded = "ca-app-pub-4411702216358290/3120894417";
inline constexpr const char* kFacebook = "5218043377201946_5218046110534980";
inline constexpr const char* kBannerId = "ca-app-pub-4411702216358290/5868021094";

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st::ClassStates().ResetAll();
    content.Write("build.json", R"({
      "scenes": [{"name": "AdsController", "file": ")" + content.CopyFixture("ads_controller.json") + R"("},
                 {"name": "AdsSecond", "file": ")" + content.CopyFixture("ads_second.json") + R"("}],
      "settings": {
        "AdmobInterstitialAdUnitID": ")" + std::string(kAdmobInterstitial) + R"(",
        "AdmobRewardedVideoAdUnitID": ")" + kAdmobRewarded + R"(",
        "EngineAdsAppID": "3310294",
        "FacebookInterstitialUnitId": ")" + kFacebook + R"(",
        "AdmobTestInterstitialUnitID": "ca-app-pub-0000000000000000/test000001",
        "AdmobTestRewardedVideoUnitID": "ca-app-pub-0000000000000000/test000002",
        "AdmobTestBannerUnitID": "ca-app-pub-0000000000000000/test000003",
        "FacebookTestInterstitialUnitId": "TEST_PLACEMENT_0000_0000000000000",
        "ads.loadSeconds": "0", "ads.closeDelay": "1", "ads.videoSeconds": "2", "ads.skipDelay": "0.5"
      },
      "firstRunPrefs": {"ID_2": ")" + kBannerId + R"("}
    })");
  }
  void TearDown() override {
    // The engine goes first, so whatever its components change in class-wide state while being
    // destroyed is wiped by the reset below.
    engine.reset();
    st::ClassStates().ResetAll();
  }

  // The controller's scene with the sandbox set as `settings` say; runs until the ads loaded.
  AdsSequence& Start(std::map<std::string, std::string> settings = {}, bool testAds = false) {
    st::EngineOptions options;
    options.contentDir = content.path();
    engine = std::make_unique<st::Engine>(options);
    // emplace adds the key only when it is absent, so a test that passes its own viewer setting
    // keeps it.
    settings.emplace("viewer", "none");
    for (const auto& [key, value] : settings) sandbox().Configure(key, value);
    auto loaded = engine->LoadSceneNow(std::string("AdsController"));
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    AdsSequence& ads = *engine->FindByPath("Ads")->GetComponent<AdsSequence>();
    // Set after the load, which creates the component, and before the first frame, so code run
    // from Frame sees the test's choice.
    ads.Test_Ads = testAds;
    Run(0.5f);
    return ads;
  }

  void Run(float seconds) {
    // The cast drops a part frame: Run(0.5f) is 4 frames, Run(0.3f) is 2 (0.3 / 0.125 = 2.4), and
    // less than 0.125 runs none.
    for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) engine->Frame(kFrame);
  }

  st::ads::SandboxAdNetwork& sandbox() { return st::ads::SandboxAdNetwork::Of(*engine); }

  // "network format" of every event named `event` since `from`.
  std::vector<std::string> Events(const std::string& event, size_t from = 0) {
    std::vector<std::string> found;
    const auto& events = sandbox().events();
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].event == event) found.push_back(events[i].network + " " + events[i].format);
    return found;
  }
  // Index the next event will get. Take it before an action and pass it to Events as `from` to see
  // what the action caused.
  size_t Mark() { return sandbox().events().size(); }
  // A log line that reads exactly `text`.
  bool HasLine(std::string_view text) const {
    for (const std::string& line : engine->log().lines())
      if (line == text) return true;
    return false;
  }

  // Declared before the engine and so destroyed after it; the folder outlives the engine that
  // reads it.
  st::coretest::TempDir content;
  std::unique_ptr<st::Engine> engine;
};

}  // namespace adstest
