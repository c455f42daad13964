// ApplovinInit: the AppLovin interstitial adapter; it shows an interstitial only when the SDK
// has one preloaded.
#pragma once

#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/ApplovinSdk.h"

class ApplovinInit : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;

  bool ShowInterstitial();
  void initialize(const std::string& id);

 private:
  st::ads::applovin::Sdk& sdk() const { return st::ads::applovin::Sdk::Instance(engine()); }
};
