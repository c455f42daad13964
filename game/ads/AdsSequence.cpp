#include "game/ads/AdsSequence.h"

// No ad network is wired up yet: there is nothing to show.
void AdsSequence::ShowInterstitialAds(int /*S_no*/) {}
