// EngineAdsSdk: the engine maker's video-ad network's side of the host's ad service. Once
// initialised with a game id it keeps its placements loaded by itself: "video" (the default, an
// interstitial) and "rewardedVideo". A show reports how the video ended through its callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/ads/AdUnitHandle.h"

namespace st::ads::engineads {

inline constexpr const char* kNetwork = "engineads";
inline constexpr const char* kDefaultPlacement = "video";
inline constexpr const char* kRewardedPlacement = "rewardedVideo";

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
 public:
  static Advertisement& Instance(Engine& engine);
  explicit Advertisement(Engine& engine) : engine_(engine) {}

  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return video_ != nullptr; }
  bool testMode() const { return testMode_; }
  const std::string& gameId() const { return gameId_; }

  // An empty placement is the default one; a placement the network does not know is never ready.
  bool IsReady(std::string_view placement = {});
  void Show(std::string_view placement = {}, ShowOptions options = {});

 private:
  AdUnitHandle* PlacementUnit(std::string_view placement) const;

  Engine& engine_;
  std::string gameId_;
  bool testMode_ = false;
  std::unique_ptr<AdUnitHandle> video_;
  std::unique_ptr<AdUnitHandle> rewarded_;
  ShowOptions showing_;  // the options of the video on screen
};

}  // namespace st::ads::engineads
