/*
 * Passes the reports of one interstitial unit on to handlers set on the object. Each handler is
 * looked up when its report arrives, so it may be set after construction. The lambdas capture
 * this, so the object must not move.
 */
#include "host/ads/FacebookAdsSdk.h"

namespace st::ads::facebook {

InterstitialAd::InterstitialAd(Engine& engine, std::string placementId)
    : placementId_(placementId),
      unit_(engine, kNetwork, AdFormat::Interstitial, std::move(placementId),
            AdUnitEvents{
                .loaded = [this] { if (InterstitialAdDidLoad) InterstitialAdDidLoad(); },
                .failedToLoad =
                    [this](const std::string& error) {
                      if (InterstitialAdDidFailWithError) InterstitialAdDidFailWithError(error);
                    },
                .opened = [this] { if (InterstitialAdWillLogImpression) InterstitialAdWillLogImpression(); },
                .rewarded = {},
                .closed = [this](bool) { if (InterstitialAdDidClose) InterstitialAdDidClose(); },
            }) {}

}  // namespace st::ads::facebook
