// AdsSequence: the one way the game asks for ads. It walks a placement table that lists, per
// placement, the networks to try in order; the first network with an ad ready shows it. It owns
// the class-wide event that tells the game a rewarded video was watched to the end, and the one
// adapter of each network. The first controller of a run stays for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "game/ads/AdsMediation.h"
#include "host/reflect/Fields.h"
#include "host/reflect/OperationRef.h"

class AdmobInit;
class AdmobrewardedInit;
class EngineAdsInit;
class ApplovinInit;
class FacebookInit;
class AdmobBanner;
class ChartboostInit;
class Vungle_Ads;

class AdsSequence : public st::Component {
 public:
  ST_COMPONENT(AdsSequence)
  static void Describe(st::Fields<AdsSequence>& f);
  static void RegisterClassState();

  // The preferences key of the AdMob banner unit id.
  static constexpr const char* kRewardedZone = "rewardedVideo";

  bool Test_Ads = false;  // the adapters use the networks' test identifiers or test mode
  std::vector<AdScene> scenesArray;  // the placement table
  AdNetworkIDs AdIdList;
  bool run = false;          // the last interstitial attempt showed an ad
  bool runRewarded = false;  // the last rewarded attempt showed a video

  std::unique_ptr<AdmobInit> admob;
  std::unique_ptr<AdmobrewardedInit> admobrewarded;
  std::unique_ptr<EngineAdsInit> engineAds;
  std::unique_ptr<ApplovinInit> applovin;
  std::unique_ptr<FacebookInit> fb;
  std::unique_ptr<AdmobBanner> admobBanner;
  std::unique_ptr<ChartboostInit> CBinit;
  std::unique_ptr<Vungle_Ads> vungle_init;

  static inline st::Ref<AdsSequence> instance;
  // Handlers of a rewarded video watched to the end, in subscription order.
  static inline std::vector<st::OperationRef> onRewardedVideoAdCompletedEvent;
  static inline bool Internet_Available = false;  // gates the periodic rewarded reload

  AdsSequence();
  ~AdsSequence() override;
  void Awake() override;
  void Start() override;

  void ShowInterstitialAds(int S_no);
  void ShowRewardedAds(int i);
  void ShowBannerAds(int i);  // 0 the fixed-size banner, 1 the top banner
  void DestroyBannerAds();
  static void NativeDestroy();
  void LoadRewarded();
  static void onRewardedVideoAdCompleted();
  // A handler is an operation of a component; removing matches the same component and operation.
  static void SubscribeRewardedVideoAdCompleted(st::OperationRef handler);
  static void UnsubscribeRewardedVideoAdCompleted(const st::OperationRef& handler);
  void AdsIdsInit();

 private:
  // A banner asked for before the adapters existed (the first screen's), shown at start-up.
  int bannerBeforeStart_ = -1;
};
