// AdmobInit: the AdMob interstitial adapter. Keeps one interstitial loading or loaded, and loads
// the next after each close and after each show attempt that found none.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/AdmobSdk.h"

class AdmobInit : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;
  static constexpr const char* kTestUnitSetting = "AdmobTestInterstitialUnitID";

  std::unique_ptr<st::ads::admob::InterstitialAd> interstitial;

  void RequestInterstitial(const std::string& adUnitId);
  bool ShowAdmob();
  // Not directed at children, with the "color_bg" extra.
  static st::ads::admob::AdRequest CreateAdRequest();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
};
