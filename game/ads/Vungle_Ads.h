// Vungle_Ads: the Vungle adapter, which this build does not wire to a network; it keeps the
// identifier settings and its placement entries never show an ad.
#pragma once

#include <string>

#include "game/ads/AdAdapter.h"

class Vungle_Ads : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;

  std::string appID;         // 24 lower-case hexadecimal characters
  std::string placementID;   // none
  std::string placementID1;  // 16 characters
  std::string placementID2;  // 16 characters
  bool adInited = false;

  void init(const std::string& /*id*/, const std::string& /*placementId*/) {}
};
