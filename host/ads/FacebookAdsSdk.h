// FacebookAdsSdk: the Facebook ad network's side of the host's ad service: an interstitial for a
// placement, registered with the scene object it belongs to. Reports arrive on the game thread.
#pragma once

#include <functional>
#include <string>

#include "host/ads/AdUnitHandle.h"

namespace st::ads::facebook {

inline constexpr const char* kNetwork = "facebook";

class InterstitialAd {
 public:
  InterstitialAd(Engine& engine, std::string placementId);

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;

  void Register(SceneObject& owner) { owner_ = &owner; }
  void LoadAd() { unit_.Load(); }
  bool IsValid() const { return unit_.IsLoaded(); }
  bool Show() { return unit_.Show(); }

  const std::string& placementId() const { return placementId_; }
  SceneObject* owner() const { return owner_.get(); }

 private:
  std::string placementId_;
  Ref<SceneObject> owner_;
  AdUnitHandle unit_;
};

}  // namespace st::ads::facebook
