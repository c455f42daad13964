// ApplovinSdk: the AppLovin network's side of the host's ad service: an SDK key, the scene object
// that receives its messages, and one preloaded interstitial at a time.
#pragma once

#include <memory>
#include <string>

#include "host/ads/AdUnitHandle.h"

namespace st::ads::applovin {

inline constexpr const char* kNetwork = "applovin";

class Sdk {
 public:
  static Sdk& Instance(Engine& engine);
  explicit Sdk(Engine& engine) : engine_(engine) {}

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void InitializeSdk() { initialized_ = !sdkKey_.empty(); }
  void SetMessageReceiver(std::string objectName) { receiver_ = std::move(objectName); }
  // Nothing loads before the SDK is initialised with a key.
  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return interstitial_ && interstitial_->IsLoaded(); }
  void ShowInterstitial();

  bool initialized() const { return initialized_; }
  const std::string& receiver() const { return receiver_; }

 private:
  Engine& engine_;
  std::string sdkKey_;
  std::string receiver_;
  bool initialized_ = false;
  std::unique_ptr<AdUnitHandle> interstitial_;
};

}  // namespace st::ads::applovin
