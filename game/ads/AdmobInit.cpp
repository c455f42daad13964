/*
 * Requests, shows and reloads one AdMob interstitial at a time. The SDK object reports back
 * through callbacks that lead to the handlers below, and ShowAdmob's result tells the caller
 * whether to go on to another network.
 */
#include "game/ads/AdmobInit.h"

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
  std::string unit = adUnitId;
  if (TestAds()) {
    Log("Admob interstial Test_Ads");
    unit = TestId(kTestUnitSetting);
  }
  // Assigning to the unique_ptr destroys the interstitial of an earlier request, so the callbacks
  // have to be set again on each new object.
  interstitial = std::make_unique<st::ads::admob::InterstitialAd>(engine(), unit);
  // The callbacks are in place before LoadAd, so even a result reported during that call reaches
  // its handler.
  interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
  interstitial->OnAdFailedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
  interstitial->OnAdOpening = [this] { HandleInterstitialOpened(); };
  interstitial->OnAdClosed = [this] { HandleInterstitialClosed(); };
  interstitial->OnAdLeavingApplication = [this] { HandleInterstitialLeftApplication(); };
  interstitial->LoadAd(CreateAdRequest());
}

bool AdmobInit::ShowAdmob() {
  if (!interstitial) return false;
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return true;
  }
  // Nothing is ready, so a load starts for a later call and false sends the controller's walk on
  // to its next network.
  interstitial->LoadAd(CreateAdRequest());
  return false;
}

st::ads::admob::AdRequest AdmobInit::CreateAdRequest() {
  return st::ads::admob::AdRequest{}.TagForChildDirectedTreatment(false).AddExtra("color_bg",
                                                                                  "9B30FF");
}

void AdmobInit::HandleInterstitialLoaded() { Log("HandleInterstitialLoaded event received"); }

// A failure is only logged; the next load comes from a later ShowAdmob or RequestInterstitial.
void AdmobInit::HandleInterstitialFailedToLoad(const std::string& message) {
  Log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdmobInit::HandleInterstitialOpened() { Log("HandleInterstitialOpened event received"); }

void AdmobInit::HandleInterstitialClosed() {
  Log("HandleInterstitialClosed event received");
  // So that the next placement finds one ready.
  interstitial->LoadAd(CreateAdRequest());
}

void AdmobInit::HandleInterstitialLeftApplication() {
  Log("HandleInterstitialLeftApplication event received");
}
