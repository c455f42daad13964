// The mediation controller's vocabulary: placements, the networks each kind of ad can come from,
// the placement table's records and the ad network identifiers.
#pragma once

#include <string>
#include <vector>

#include "host/io/BuildSettings.h"
#include "host/reflect/Fields.h"

enum class AdsPlacement {
  None = -1,
  MainMenu = 0,
  SelectionScene = 1,
  FinalScene = 2,
  OnSuccess = 3,
  OnFailure = 4,
  Gameplay = 5,
  LoadingScene1 = 6,
  onReward = 7,
};

enum class MyInterstitialAdsMediation {
  EMPTY = -1,
  FACEBOOKINTERSTITIAL = 0,
  ENGINEADS = 1,
  ADMOBINTERSTITIAL = 2,
  APPLOVININTERSTITIAL = 3,
  CHARTBOOST = 4,
  VUNGLEINTERSTITIAL = 5,
};

enum class MyRewardedVideoAdsMediation {
  EMPTY = -1,
  ENGINEADSREWARDEDVIDEO = 0,
  ADMOBREWARDEDVIDEO = 1,
  FACEBOOKREWARDED = 2,
};

enum class MyBannerAdsMediation { EMPTY = -1, AdmobBanner = 0, FacebookBanner = 1, ApplovinBanner = 2 };

enum class MyNativeAdsMediation { EMPTY = -1, FacebookNative = 0, AdmobNative = 1 };

template <>
struct st::EnumNames<AdsPlacement> {
  static constexpr int first = -1;
  static constexpr std::array<std::string_view, 9> names{
      "None",     "MainMenu", "SelectionScene", "FinalScene", "OnSuccess",
      "OnFailure", "Gameplay", "LoadingScene1",  "onReward"};
};
template <>
struct st::EnumNames<MyInterstitialAdsMediation> {
  static constexpr int first = -1;
  static constexpr std::array<std::string_view, 7> names{
      "EMPTY",      "FACEBOOKINTERSTITIAL", "ENGINEADS",         "ADMOBINTERSTITIAL",
      "APPLOVININTERSTITIAL", "CHARTBOOST", "VUNGLEINTERSTITIAL"};
};
template <>
struct st::EnumNames<MyRewardedVideoAdsMediation> {
  static constexpr int first = -1;
  static constexpr std::array<std::string_view, 4> names{"EMPTY", "ENGINEADSREWARDEDVIDEO",
                                                         "ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED"};
};
template <>
struct st::EnumNames<MyBannerAdsMediation> {
  static constexpr int first = -1;
  static constexpr std::array<std::string_view, 4> names{"EMPTY", "AdmobBanner", "FacebookBanner",
                                                         "ApplovinBanner"};
};
template <>
struct st::EnumNames<MyNativeAdsMediation> {
  static constexpr int first = -1;
  static constexpr std::array<std::string_view, 3> names{"EMPTY", "FacebookNative", "AdmobNative"};
};

// The networks to try for an interstitial, first to last.
struct InterstitialAds {
  std::vector<MyInterstitialAdsMediation> interstitialAndVideoDetails;
  static void Describe(st::Fields<InterstitialAds>& f) {
    f.Field("interstitialAndVideoDetails", &InterstitialAds::interstitialAndVideoDetails);
  }
};

struct RewardedAds {
  std::vector<MyRewardedVideoAdsMediation> RewardedVideoDetails;
  static void Describe(st::Fields<RewardedAds>& f) {
    f.Field("RewardedVideoDetails", &RewardedAds::RewardedVideoDetails);
  }
};

struct BannerAds {
  std::vector<MyBannerAdsMediation> bannerDetail;
  static void Describe(st::Fields<BannerAds>& f) { f.Field("bannerDetail", &BannerAds::bannerDetail); }
};

struct NativeAds {
  std::vector<MyNativeAdsMediation> NativeDetails;
  static void Describe(st::Fields<NativeAds>& f) { f.Field("NativeDetails", &NativeAds::NativeDetails); }
};

// One placement of the table; a placement number is its position.
struct AdScene {
  AdsPlacement placeholderName = AdsPlacement::None;  // the designers' label
  InterstitialAds interstialScene;
  RewardedAds rewardedScene;
  BannerAds bannerScene;  // banners are chosen by ShowBannerAds' argument instead
  NativeAds nativeAdScene;
  static void Describe(st::Fields<AdScene>& f) {
    f.Field("placeholderName", &AdScene::placeholderName)
        .Field("interstialScene", &AdScene::interstialScene)
        .Field("rewardedScene", &AdScene::rewardedScene)
        .Field("bannerScene", &AdScene::bannerScene)
        .Field("nativeAdScene", &AdScene::nativeAdScene);
  }
};

// The ad network identifiers. Their values are build settings of the same names; scene data may
// set them too, and what it leaves empty comes from the build.
struct AdNetworkIDs {
  std::string ChartboostAppID;
  std::string ChartboostAppSignature;
  std::string AdmobBannerAdUnitID;
  std::string AdmobInterstitialAdUnitID;
  std::string AdmobRewardedVideoAdUnitID;
  std::string AdmobNativeAdUnitID;
  std::string EngineAdsAppID;
  std::string ApplovinID;
  std::string FacebookBannerId;
  std::string FacebookInterstitialUnitId;
  std::string FacebookRewardedUnitId;
  std::string FacebookNativeId;
  std::string StartappApplicationId;
  std::string KidozPubId;
  std::string KidozSecToken;
  std::string VungleID;
  std::string VunglePlacementId;

  static void Describe(st::Fields<AdNetworkIDs>& f);
  // Fills every identifier left empty from the build setting of its name.
  void FillFromBuild(const st::BuildSettings& build);
};
