/*
 * Preloads one interstitial and shows it on demand: a key and initialisation must come first, and
 * each successful show asks for the next load at once.
 */
#include "host/ads/ApplovinSdk.h"

namespace st::ads::applovin {

Sdk& Sdk::Instance(Engine& engine) { return *SandboxAdNetwork::Of(engine).Shared<Sdk>(); }

void Sdk::PreloadInterstitial() {
  if (!initialized_) return;
  if (!interstitial_)
    interstitial_ = std::make_unique<AdUnitHandle>(engine_, kNetwork, AdFormat::Interstitial,
                                                   sdkKey_, AdUnitEvents{});
  interstitial_->Load();
}

void Sdk::ShowInterstitial() {
  if (interstitial_ && interstitial_->Show()) interstitial_->Load();
}

}  // namespace st::ads::applovin
