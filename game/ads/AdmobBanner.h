// AdmobBanner: the AdMob banner adapter: the fixed-size banner and the full-width top banner.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/AdmobSdk.h"

class AdmobBanner : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;
  static constexpr const char* kTestUnitSetting = "AdmobTestBannerUnitID";
  // Where the fixed-size banner sits, in the network's units.
  static constexpr float kBannerX = 30, kBannerY = 250;

  std::unique_ptr<st::ads::admob::BannerView> bannerView;         // the fixed-size banner
  std::unique_ptr<st::ads::admob::BannerView> bannerViewloading;  // the top banner
  st::ads::admob::AdSize adSize;

  void RequestBanner(const std::string& adUnitId);
  void RequestBannerLoding(const std::string& adUnitId);
  void DestroyBanner();
};
