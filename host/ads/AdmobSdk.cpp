/*
 * Offers interstitial, rewarded and banner ads as thin fronts over units in the engine's ad
 * sandbox. The first two pass unit events on to callbacks the caller assigns, while a banner's
 * unit gets no handlers and is driven by placing, hiding and showing it.
 */
#include "host/ads/AdmobSdk.h"

#include "host/core/Engine.h"

namespace st::ads::admob {

// The handlers look up each callback when its event fires, so callbacks may be assigned or
// replaced after construction. Members initialise in declaration order: adUnitId_ must be declared
// before unit_, or it would copy a string already moved from.
InterstitialAd::InterstitialAd(Engine& engine, std::string adUnitId)
    : adUnitId_(adUnitId),
      unit_(engine, kNetwork, AdFormat::Interstitial, std::move(adUnitId),
            AdUnitEvents{
                .loaded = [this] { if (OnAdLoaded) OnAdLoaded(); },
                .failedToLoad = [this](const std::string& m) { if (OnAdFailedToLoad) OnAdFailedToLoad(m); },
                .opened = [this] { if (OnAdOpening) OnAdOpening(); },
                .rewarded = {},
                .closed = [this](bool) { if (OnAdClosed) OnAdClosed(); },
            }) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
  lastRequest_ = request;
  unit_.Load();
}

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance(Engine& engine) {
  return SandboxAdNetwork::Of(engine).Shared<RewardBasedVideoAd>();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  lastRequest_ = request;
  adUnitId_ = adUnitId;
  // A new id gets an empty slot here and its unit just below; later loads of that id reuse the
  // unit. Units of all ids report to the same callbacks, which are not told the id.
  std::unique_ptr<AdUnitHandle>& unit = units_[adUnitId];
  if (!unit) {
    unit = std::make_unique<AdUnitHandle>(
        engine_, kNetwork, AdFormat::Rewarded, adUnitId,
        AdUnitEvents{
            .loaded = [this] { if (OnAdLoaded) OnAdLoaded(); },
            .failedToLoad = [this](const std::string& m) { if (OnAdFailedToLoad) OnAdFailedToLoad(m); },
            .opened = [this] { if (OnAdOpening) OnAdOpening(); },
            .rewarded = [this] { if (OnAdRewarded) OnAdRewarded(); },
            .closed = [this](bool) { if (OnAdClosed) OnAdClosed(); },
        });
  }
  unit->Load();
}

BannerView::BannerView(Engine& engine, std::string adUnitId, AdSize size, float x, float y)
    : adUnitId_(adUnitId),
      rect_{x, y, size.fullWidth ? 0 : size.width, size.height},
      unit_(std::make_unique<AdUnitHandle>(engine, kNetwork, AdFormat::Banner, std::move(adUnitId),
                                           AdUnitEvents{})) {}

// Any position but Top counts as the bottom: on a screen 800 high, a banner 50 high starts at y
// 750.
BannerView::BannerView(Engine& engine, std::string adUnitId, AdSize size, AdPosition position)
    : BannerView(engine, std::move(adUnitId), size, 0,
                 position == AdPosition::Top ? 0 : engine.screenSize().y - size.height) {}

void BannerView::LoadAd(const AdRequest&) {
  if (unit_ && unit_->sandbox()) unit_->sandbox()->PlaceBanner(unit_->id(), rect_);
}

void BannerView::Hide() {
  if (unit_ && unit_->sandbox()) unit_->sandbox()->HideBanner(unit_->id());
}

void BannerView::Show() {
  if (unit_ && unit_->sandbox()) unit_->sandbox()->ShowBanner(unit_->id());
}

// Dropping the handle releases the sandbox unit. LoadAd, Hide and Show test unit_ first, so
// calling them afterwards does nothing.
void BannerView::Destroy() { unit_.reset(); }

}  // namespace st::ads::admob
