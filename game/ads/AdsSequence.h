// AdsSequence: the one way the game asks for ads. No ad controller exists yet, so `instance`
// stays empty and every caller skips its request.
#pragma once

class AdsSequence {
 public:
  static inline AdsSequence* instance = nullptr;

  // Shows one interstitial for the placement `S_no`.
  void ShowInterstitialAds(int S_no);
};
