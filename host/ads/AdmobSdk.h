// AdmobSdk: the AdMob network's side of the host's ad service: interstitials, the shared
// rewarded-video object, banners and the request that loads them. Every report arrives on the
// game thread; a handler left empty is not called.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/ads/AdUnitHandle.h"

namespace st::ads::admob {

inline constexpr const char* kNetwork = "admob";

// What an ad is asked for with.
struct AdRequest {
  bool childDirected = true;  // unless told otherwise, a request is treated as directed at children
  std::map<std::string, std::string> extras;

  AdRequest& TagForChildDirectedTreatment(bool directed) {
    childDirected = directed;
    return *this;
  }
  AdRequest& AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
};

class InterstitialAd {
 public:
  InterstitialAd(Engine& engine, std::string adUnitId);

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return unit_.IsLoaded(); }
  void Show() { unit_.Show(); }

  const std::string& adUnitId() const { return adUnitId_; }
  const AdRequest& lastRequest() const { return lastRequest_; }

 private:
  std::string adUnitId_;
  AdRequest lastRequest_;
  AdUnitHandle unit_;
};

// The network's one rewarded-video object; each load names the unit it is for.
class RewardBasedVideoAd {
 public:
  static std::shared_ptr<RewardBasedVideoAd> Instance(Engine& engine);
  explicit RewardBasedVideoAd(Engine& engine) : engine_(engine) {}

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  // Loads for a unit; the object then answers for the unit of its last load. A video already
  // playing for another unit still reports to the same handlers.
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return current() && current()->IsLoaded(); }
  void Show() {
    if (AdUnitHandle* unit = current()) unit->Show();
  }

  const std::string& adUnitId() const { return adUnitId_; }
  const AdRequest& lastRequest() const { return lastRequest_; }

 private:
  AdUnitHandle* current() const {
    auto found = units_.find(adUnitId_);
    return found == units_.end() ? nullptr : found->second.get();
  }

  Engine& engine_;
  std::string adUnitId_;
  AdRequest lastRequest_;
  std::map<std::string, std::unique_ptr<AdUnitHandle>> units_;
};

// A banner size in the network's units (GUI pixels here); the adaptive size spans the screen.
struct AdSize {
  float width = 320;
  float height = 50;
  bool fullWidth = false;
  static AdSize Adaptive() { return {0, 50, true}; }
};

enum class AdPosition { Top, Bottom };

class BannerView {
 public:
  BannerView(Engine& engine, std::string adUnitId, AdSize size, float x, float y);
  BannerView(Engine& engine, std::string adUnitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request);  // shows the banner once loaded
  void Hide();
  void Show();
  void Destroy();  // takes it off the screen for good

  const std::string& adUnitId() const { return adUnitId_; }
  Rect rect() const { return rect_; }
  bool destroyed() const { return unit_ == nullptr; }

 private:
  std::string adUnitId_;
  Rect rect_;
  std::unique_ptr<AdUnitHandle> unit_;
};

}  // namespace st::ads::admob
