/*
 * Ties each ad network identifier to its name in one table, which serves both the reflected fields
 * and the build settings. Scene data is meant to be applied first, and FillFromBuild then
 * completes what is still empty.
 */
#include "game/ads/AdsMediation.h"

namespace {

// Pairs a name with a pointer to member, so a loop can reach each string of any AdNetworkIDs
// object.
struct IdField {
  const char* name;
  std::string AdNetworkIDs::*member;
};

// A new identifier needs a row here as well as its member; without the row it is neither described
// nor filled.
constexpr IdField kIds[] = {
    {"ChartboostAppID", &AdNetworkIDs::ChartboostAppID},
    {"ChartboostAppSignature", &AdNetworkIDs::ChartboostAppSignature},
    {"AdmobBannerAdUnitID", &AdNetworkIDs::AdmobBannerAdUnitID},
    {"AdmobInterstitialAdUnitID", &AdNetworkIDs::AdmobInterstitialAdUnitID},
    {"AdmobRewardedVideoAdUnitID", &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
    {"AdmobNativeAdUnitID", &AdNetworkIDs::AdmobNativeAdUnitID},
    {"EngineAdsAppID", &AdNetworkIDs::EngineAdsAppID},
    {"ApplovinID", &AdNetworkIDs::ApplovinID},
    {"FacebookBannerId", &AdNetworkIDs::FacebookBannerId},
    {"FacebookInterstitialUnitId", &AdNetworkIDs::FacebookInterstitialUnitId},
    {"FacebookRewardedUnitId", &AdNetworkIDs::FacebookRewardedUnitId},
    {"FacebookNativeId", &AdNetworkIDs::FacebookNativeId},
    {"StartappApplicationId", &AdNetworkIDs::StartappApplicationId},
    {"KidozPubId", &AdNetworkIDs::KidozPubId},
    {"KidozSecToken", &AdNetworkIDs::KidozSecToken},
    {"VungleID", &AdNetworkIDs::VungleID},
    {"VunglePlacementId", &AdNetworkIDs::VunglePlacementId},
};

}  // namespace

void AdNetworkIDs::Describe(st::Fields<AdNetworkIDs>& f) {
  for (const IdField& id : kIds) f.Field(id.name, id.member);
}

// A value already set wins: a VungleID from the scene stays, while an empty one takes the setting
// "VungleID". A second run therefore leaves filled identifiers alone.
void AdNetworkIDs::FillFromBuild(const st::BuildSettings& build) {
  for (const IdField& id : kIds)
    if ((this->*id.member).empty()) this->*id.member = build.Setting(id.name);
}
