#include "game/ads/AdmobBanner.h"

// A new banner of a kind takes the place of the previous one, which leaves the screen with it.
void AdmobBanner::RequestBanner(const std::string& adUnitId) {
  adSize = {250, 50};
  std::string unit = adUnitId;
  if (TestAds()) {
    Log("Admob banner Test_Ads");
    unit = TestId(kTestUnitSetting);
  }
  bannerView = std::make_unique<st::ads::admob::BannerView>(engine(), unit, adSize, kBannerX, kBannerY);
  bannerView->LoadAd(st::ads::admob::AdRequest{});
}

void AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
  bannerViewloading = std::make_unique<st::ads::admob::BannerView>(
      engine(), adUnitId, st::ads::admob::AdSize::Adaptive(), st::ads::admob::AdPosition::Top);
  bannerViewloading->LoadAd(st::ads::admob::AdRequest{});
}

void AdmobBanner::DestroyBanner() {
  Log("destroyed");
  for (auto* banner : {bannerView.get(), bannerViewloading.get()}) {
    if (!banner) continue;
    banner->Hide();
    banner->Destroy();
  }
}
