/*
 * Drives AdMob's shared rewarded video for the ads controller. initialize must come first, since
 * it stores the unit id and installs the callbacks; after that, load results go into a status
 * string that AdsSequence::LoadRewarded reads to decide on a retry. The reward travels separately,
 * from the network's callback to the controller's completion event.
 */
#include "game/ads/AdmobrewardedInit.h"

#include "game/ads/AdmobInit.h"
#include "game/ads/adAvailable.h"

AdmobrewardedInit::~AdmobrewardedInit() {
  // The shared object outlives us; it must not call back into a gone adapter.
  if (!rewarded) return;
  rewarded->OnAdLoaded = {};
  rewarded->OnAdFailedToLoad = {};
  rewarded->OnAdOpening = {};
  rewarded->OnAdRewarded = {};
  rewarded->OnAdClosed = {};
  rewarded->OnAdLeavingApplication = {};
}

void AdmobrewardedInit::initialize(const std::string& id) {
  // Kept because the reloads in Loadreward, ShowAdmob and HandlerewardedOpened take the unit id
  // from here.
  adID = id;
  // Has to run before the assignments below, because it sets the rewarded pointer they go through.
  Requestrewarded(id);
  rewarded->OnAdLoaded = [this] { HandlerewardedLoaded(); };
  rewarded->OnAdFailedToLoad = [this](const std::string& m) { HandlerewardedFailedToLoad(m); };
  rewarded->OnAdOpening = [this] { HandlerewardedOpened(); };
  rewarded->OnAdRewarded = [this] { HandleRewardBasedVideoRewarded(); };
  rewarded->OnAdClosed = [this] { HandlerewardedClosed(); };
  rewarded->OnAdLeavingApplication = [this] { HandlerewardedLeftApplication(); };
}

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
  rewarded = st::ads::admob::RewardBasedVideoAd::Instance(engine());
  rewarded->LoadAd(CreateAdRequest(), adUnitId);
}

// With test ads on, a new request goes out whatever the present state; otherwise one goes out only
// when no loaded video is waiting.
void AdmobrewardedInit::Loadreward() {
  if (TestAds()) {
    Log("Admob Rewarded Test_Ads");
    Requestrewarded(TestId(kTestUnitSetting));
  } else if (!rewarded || !rewarded->IsLoaded()) {
    Requestrewarded(adID);
  }
  // Any value but "Failed" keeps AdsSequence::LoadRewarded from asking again, so after this the
  // retry waits until the failure handler reports.
  adAvailable::AdmobRewardLoaded = "called";
}

bool AdmobrewardedInit::ShowAdmob() {
  if (!rewarded) return false;
  if (rewarded->IsLoaded()) {
    rewarded->Show();
    return true;
  }
  // Starts a load for a later attempt; false lets the controller try the next network in the
  // meantime.
  rewarded->LoadAd(CreateAdRequest(), adID);
  return false;
}

st::ads::admob::AdRequest AdmobrewardedInit::CreateAdRequest() { return AdmobInit::CreateAdRequest(); }

void AdmobrewardedInit::HandlerewardedLoaded() {
  Log("HandlerewardedLoaded event received");
  adAvailable::AdmobRewardLoaded = "Loaded";
}

void AdmobrewardedInit::HandlerewardedFailedToLoad(const std::string& message) {
  Log("HandlerewardedFailedToLoad event received with message: " + message);
  // This exact word is what AdsSequence::LoadRewarded compares with before it calls Loadreward.
  adAvailable::AdmobRewardLoaded = "Failed";
}

void AdmobrewardedInit::HandlerewardedOpened() {
  Log("HandlerewardedOpened event received");
  // The next video loads while this one plays.
  rewarded->LoadAd(CreateAdRequest(), adID);
}

void AdmobrewardedInit::HandleRewardBasedVideoRewarded() {
  // The event is raised on the reward callback and not on closing, so closing a video does not by
  // itself grant anything. Without a live controller the reward is dropped.
  if (AdsSequence::instance) AdsSequence::onRewardedVideoAdCompleted();
}

void AdmobrewardedInit::HandlerewardedClosed() { Log("HandlerewardedClosed event received"); }

void AdmobrewardedInit::HandlerewardedLeftApplication() {
  Log("HandlerewardedLeftApplication event received");
}
