// FacebookInit: the Facebook ad network's interstitial adapter. A new interstitial is made and
// loaded on every impression and on every show attempt that finds none loaded.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/FacebookAdsSdk.h"

class FacebookInit : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;
  static constexpr const char* kTestPlacementSetting = "FacebookTestInterstitialUnitId";

  std::unique_ptr<st::ads::facebook::InterstitialAd> interstitialAd;
  bool isLoaded = false;  // the current interstitial reported a load
  std::string Unit_id;

  void Init_Fb(const std::string& id);
  bool ShowInterstitial();

  void HandleInterstitialAdDidLoad();
  void HandleInterstitialAdDidFailWithError(const std::string& error);
  void HandleInterstitialAdWillLogImpression();
  void HandleInterstitialAdDidClick();
  void HandleinterstitialAdDidClose();
};
