// EngineAdsInit: the adapter of the engine maker's video-ad network: its default placement for
// interstitials, a named placement for rewarded videos, and the rewarded status it publishes in
// adAvailable::EngineRewardLoaded.
#pragma once

#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/EngineAdsSdk.h"

class EngineAdsInit : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;

  std::string Zone;  // the placement last asked for by ShowRewardedAd; empty until then

  void initialize(const std::string& id);
  bool Show();
  bool ShowRewardedAd(const std::string& zone);
  void HandleShowResult(st::ads::engineads::ShowResult result);
  void Loadreward();

 private:
  st::ads::engineads::Advertisement& network() const {
    return st::ads::engineads::Advertisement::Instance(engine());
  }
};
