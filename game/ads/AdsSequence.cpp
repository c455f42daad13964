/*
 * Turns the game's ad requests into calls on the network adapters. Awake settles which controller
 * survives, and Start fills in the identifiers, creates the adapters and begins the first loads.
 * Interstitial and rewarded requests then walk the placement's list until an adapter reports that
 * it showed something. Banners go straight to the AdMob banner adapter, and a banner asked for too
 * early is held until Start. Finished rewarded videos come back through a class-wide list of
 * handlers.
 */
#include "game/ads/AdsSequence.h"

#include <utility>

#include "game/ads/AdmobBanner.h"
#include "game/ads/AdmobInit.h"
#include "game/ads/AdmobrewardedInit.h"
#include "game/ads/ApplovinInit.h"
#include "game/ads/ChartboostInit.h"
#include "game/ads/EngineAdsInit.h"
#include "game/ads/FacebookInit.h"
#include "game/ads/Promo_Image.h"
#include "game/ads/Vungle_Ads.h"
#include "game/ads/adAvailable.h"
#include "game/save/SaveKeys.h"
#include "host/ads/SandboxAdNetwork.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"

namespace {

using st::ads::AdFormat;

// Notes the request with the sandbox network, apart from whether an ad is shown.
void RecordRequest(st::Engine& engine, AdFormat format, int placement) {
  st::ads::SandboxAdNetwork::Of(engine).RecordRequest(format, placement);
}

}  // namespace

// Defined here and not in the header, which only forward-declares the adapters: unique_ptr needs
// the complete types to destroy them.
AdsSequence::AdsSequence() = default;
AdsSequence::~AdsSequence() = default;

void AdsSequence::Describe(st::Fields<AdsSequence>& f) {
  f.Field("Test_Ads", &AdsSequence::Test_Ads)
      .Field("scenesArray", &AdsSequence::scenesArray)
      .Field("AdIdList", &AdsSequence::AdIdList)
      .Field("run", &AdsSequence::run)
      .Field("runRewarded", &AdsSequence::runRewarded)
      .Operation("ShowInterstitialAds", &AdsSequence::ShowInterstitialAds)
      .Operation("ShowRewardedAds", &AdsSequence::ShowRewardedAds)
      .Operation("ShowBannerAds", &AdsSequence::ShowBannerAds)
      .Operation("DestroyBannerAds", &AdsSequence::DestroyBannerAds)
      .Operation("LoadRewarded", &AdsSequence::LoadRewarded)
      .Operation("AdsIdsInit", &AdsSequence::AdsIdsInit);
}

// Registers two statics by name and a reset that returns the class to its starting values. The
// handler list is cleared too, so no subscription carries over a reset.
void AdsSequence::RegisterClassState() {
  st::ClassStateRegistry& states = st::ClassStates();
  states.Field("AdsSequence", "instance", &instance);
  states.Field("AdsSequence", "Internet_Available", &Internet_Available);
  states.OnReset([] {
    instance = nullptr;
    onRewardedVideoAdCompletedEvent.clear();
    Internet_Available = false;
  });
}

// ---- the single instance ----

void AdsSequence::Awake() {
  // The first controller to wake claims the instance and is kept across scene loads, along with
  // its adapters.
  if (!instance) {
    instance = this;
    engine().DontDestroyOnLoad(object());
    return;
  }
  // A later controller removes its own object. The comparison spares the holder should Awake run
  // on it again.
  if (instance.get() != this) engine().Destroy(object());
}

void AdsSequence::Start() {
  // A duplicate gets no adapters, so its show methods stop at their null checks.
  if (instance.get() != this) return;
  // Must come before AdsIdsInit, which hands these identifiers to the adapters.
  AdIdList.FillFromBuild(engine().build());
  admobBanner = std::make_unique<AdmobBanner>(*this);
  admob = std::make_unique<AdmobInit>(*this);
  engineAds = std::make_unique<EngineAdsInit>(*this);
  applovin = std::make_unique<ApplovinInit>(*this);
  fb = std::make_unique<FacebookInit>(*this);
  admobrewarded = std::make_unique<AdmobrewardedInit>(*this);
  CBinit = std::make_unique<ChartboostInit>();
  vungle_init = std::make_unique<Vungle_Ads>(*this);
  engine().log().Write("Start");
  // Reachability is the host's to tell; the sandbox network is there unless set offline.
  Internet_Available = !st::ads::SandboxAdNetwork::Of(engine()).offline();
  AdsIdsInit();
  // exchange clears the held number before the call: with 1 held, the field becomes -1 and
  // ShowBannerAds(1) runs, this time with an adapter to use.
  if (bannerBeforeStart_ >= 0) ShowBannerAds(std::exchange(bannerBeforeStart_, -1));
}

// Uses four adapters without checking them, so it may run only after Start has created them.
void AdsSequence::AdsIdsInit() {
  admob->RequestInterstitial(AdIdList.AdmobInterstitialAdUnitID);
  admobrewarded->initialize(AdIdList.AdmobRewardedVideoAdUnitID);
  engineAds->initialize(AdIdList.EngineAdsAppID);
  fb->Init_Fb(AdIdList.FacebookInterstitialUnitId);
}

// ---- the walks ----

void AdsSequence::ShowInterstitialAds(int S_no) {
  // Recorded ahead of the range check, so a request for placement 8 in a table of 8 still counts
  // although nothing can be shown.
  RecordRequest(engine(), AdFormat::Interstitial, S_no);
  // Nothing is shown for a placement the table lacks, or before the adapters exist.
  if (S_no < 0 || static_cast<size_t>(S_no) >= scenesArray.size() || !admob) return;
  // Order in the list is priority. With Facebook then AdMob listed, a false from fb leads to
  // admob->ShowAdmob(), and a true there ends the walk.
  for (MyInterstitialAdsMediation network :
       scenesArray[static_cast<size_t>(S_no)].interstialScene.interstitialAndVideoDetails) {
    // Cleared for each entry, so after a walk in which no network showed anything the field reads
    // false. An empty list leaves it as it was.
    run = false;
    switch (network) {
      case MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL:
        run = fb->ShowInterstitial();
        break;
      case MyInterstitialAdsMediation::ENGINEADS:
        engine().log().Write("2");
        run = engineAds->Show();
        break;
      case MyInterstitialAdsMediation::ADMOBINTERSTITIAL:
        engine().log().Write("3");
        run = admob->ShowAdmob();
        break;
      case MyInterstitialAdsMediation::APPLOVININTERSTITIAL:
        run = applovin->ShowInterstitial();
        break;
      case MyInterstitialAdsMediation::CHARTBOOST:
        continue;
      case MyInterstitialAdsMediation::VUNGLEINTERSTITIAL:
        engine().log().Write("5");
        continue;
      // EMPTY and numbers outside the enum land here and are tried with AdMob.
      default:
        run = admob->ShowAdmob();
        break;
    }
    if (run) return;  // at most one interstitial a call
  }
}

void AdsSequence::ShowRewardedAds(int i) {
  RecordRequest(engine(), AdFormat::Rewarded, i);
  // One null check stands for all the adapters, since Start creates them together.
  if (i < 0 || static_cast<size_t>(i) >= scenesArray.size() || !admobrewarded) return;
  for (MyRewardedVideoAdsMediation network :
       scenesArray[static_cast<size_t>(i)].rewardedScene.RewardedVideoDetails) {
    runRewarded = false;
    switch (network) {
      case MyRewardedVideoAdsMediation::ENGINEADSREWARDEDVIDEO:
        runRewarded = engineAds->ShowRewardedAd(kRewardedZone);
        break;
      case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
        runRewarded = admobrewarded->ShowAdmob();
        break;
      // Unlike the interstitial walk there is no fallback network: EMPTY and FACEBOOKREWARDED show
      // nothing, and the loop moves on.
      default:
        break;
    }
    // The reward comes later, when a network reports the video watched to the end.
    if (runRewarded) return;
  }
}

// The two networks are judged separately, and only a status of "Failed" leads to a new load; a
// pending or loaded video is left alone.
void AdsSequence::LoadRewarded() {
  if (!engineAds) return;
  if (adAvailable::EngineRewardLoaded == "Failed") engineAds->Loadreward();
  if (adAvailable::AdmobRewardLoaded == "Failed") admobrewarded->Loadreward();
}

// ---- banners and the popup ----

void AdsSequence::ShowBannerAds(int i) {
  // Other numbers are neither recorded nor held for later.
  if (i != 0 && i != 1) return;
  if (!admobBanner) {
    // Only the latest early request is kept: 0 followed by 1 shows just the top banner. It returns
    // before RecordRequest, so the request is counted once, when Start replays it.
    bannerBeforeStart_ = i;
    return;
  }
  RecordRequest(engine(), AdFormat::Banner, i);
  // The unit id is read from the preferences on each call, not from AdIdList, so a changed
  // preference applies to the next banner.
  std::string id = engine().prefs().GetString(savekeys::kBannerId);
  if (i == 1) {
    admobBanner->RequestBannerLoding(id);
  } else {
    engine().log().Write(id);
    admobBanner->RequestBanner(id);
  }
}

void AdsSequence::DestroyBannerAds() {
  // Also cancels a banner still waiting for Start, which would otherwise appear after it had been
  // dismissed.
  bannerBeforeStart_ = -1;
  if (admobBanner) admobBanner->DestroyBanner();
}

// Popup and controller are looked up independently, so either is dealt with when the other is
// absent.
void AdsSequence::NativeDestroy() {
  if (Promo_Image* popup = Promo_Image::ins.get()) popup->destroyPopUp();
  if (AdsSequence* ads = instance.get()) ads->DestroyBannerAds();
}

// ---- the completion event ----

void AdsSequence::onRewardedVideoAdCompleted() {
  // A handler may unsubscribe itself; the call goes to those subscribed when it came.
  const std::vector<st::OperationRef> handlers = onRewardedVideoAdCompletedEvent;
  for (const st::OperationRef& handler : handlers) handler.Invoke();
}

// Duplicates are not filtered: a handler subscribed twice is invoked twice for each video.
void AdsSequence::SubscribeRewardedVideoAdCompleted(st::OperationRef handler) {
  onRewardedVideoAdCompletedEvent.push_back(std::move(handler));
}

void AdsSequence::UnsubscribeRewardedVideoAdCompleted(const st::OperationRef& handler) {
  auto& handlers = onRewardedVideoAdCompletedEvent;
  // Finds the first match only, so a handler subscribed twice needs two removals. One that was
  // never subscribed changes nothing.
  auto found = std::find_if(handlers.begin(), handlers.end(), [&](const st::OperationRef& h) {
    return h.target == handler.target && h.operation == handler.operation;
  });
  if (found != handlers.end()) handlers.erase(found);
}
