/*
 * Keeps one Facebook interstitial at a time and replaces it through Init_Fb, which an impression
 * and a show attempt with nothing loaded both call. The isLoaded flag links the load report to
 * ShowInterstitial.
 */
#include "game/ads/FacebookInit.h"

void FacebookInit::Init_Fb(const std::string& id) {
  interstitialAd.reset();
  // A new interstitial has nothing loaded yet, so a show waits for its own load report.
  isLoaded = false;
  // Kept so that later reloads can pass Unit_id back in; in test mode the argument is ignored and
  // the test identifier is looked up again.
  Unit_id = TestAds() ? TestId(kTestPlacementSetting) : id;
  interstitialAd = std::make_unique<st::ads::facebook::InterstitialAd>(engine(), Unit_id);
  interstitialAd->Register(ownerObject());
  // The handlers are attached before LoadAd, so no report can arrive without one.
  interstitialAd->InterstitialAdDidLoad = [this] { HandleInterstitialAdDidLoad(); };
  interstitialAd->InterstitialAdDidFailWithError = [this](const std::string& error) {
    HandleInterstitialAdDidFailWithError(error);
  };
  interstitialAd->InterstitialAdWillLogImpression = [this] { HandleInterstitialAdWillLogImpression(); };
  interstitialAd->InterstitialAdDidClick = [this] { HandleInterstitialAdDidClick(); };
  interstitialAd->InterstitialAdDidClose = [this] { HandleinterstitialAdDidClose(); };
  interstitialAd->LoadAd();
}

bool FacebookInit::ShowInterstitial() {
  if (!isLoaded) {
    Init_Fb(Unit_id);
    return false;
  }
  Log("2");
  return interstitialAd->Show();
}

void FacebookInit::HandleInterstitialAdDidLoad() { isLoaded = true; }

// isLoaded stays false here, so the next ShowInterstitial starts a new load.
void FacebookInit::HandleInterstitialAdDidFailWithError(const std::string& error) { Log(error); }

void FacebookInit::HandleInterstitialAdWillLogImpression() {
  Init_Fb(Unit_id);  // the next interstitial starts loading at once
  Log("show");
}

void FacebookInit::HandleInterstitialAdDidClick() {}

void FacebookInit::HandleinterstitialAdDidClose() {}
