/*
 * Connects the ad sequence to the engine's video network, where both show methods return false at
 * once if nothing is ready. A rewarded video reports back through HandleShowResult, and only a
 * finished one reaches AdsSequence.
 */
#include "game/ads/EngineAdsInit.h"

#include "game/ads/adAvailable.h"

void EngineAdsInit::initialize(const std::string& id) {
  if (TestAds()) {
    Log("Engine ads: test mode");
    network().Initialize(id, true);
  } else {
    network().Initialize(id, false);
  }
}

bool EngineAdsInit::Show() {
  if (!network().IsReady()) return false;
  network().Show();
  return true;
}

bool EngineAdsInit::ShowRewardedAd(const std::string& zone) {
  // Stored before the readiness test, so Loadreward checks this placement even after a refused
  // show.
  Zone = zone;
  st::ads::engineads::ShowOptions options{
      .resultCallback = [this](st::ads::engineads::ShowResult result) { HandleShowResult(result); }};
  if (!network().IsReady(zone)) return false;
  network().Show(zone, std::move(options));
  return true;
}

void EngineAdsInit::HandleShowResult(st::ads::engineads::ShowResult result) {
  // A skipped or failed video grants nothing.
  if (result == st::ads::engineads::ShowResult::Finished && AdsSequence::instance)
    AdsSequence::onRewardedVideoAdCompleted();
}

void EngineAdsInit::Loadreward() {
  adAvailable::EngineRewardLoaded = network().IsReady(Zone) ? "Loaded" : "Failed";
}
