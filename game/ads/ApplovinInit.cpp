/*
 * Sets up the AppLovin SDK, naming the message receiver before it asks for the first preload.
 */
#include "game/ads/ApplovinInit.h"

bool ApplovinInit::ShowInterstitial() {
  if (!sdk().HasPreloadedInterstitial()) return false;
  sdk().ShowInterstitial();
  return true;
}

void ApplovinInit::initialize(const std::string& id) {
  sdk().SetSdkKey(id);
  sdk().InitializeSdk();
  sdk().SetMessageReceiver(ownerObject().name);
  sdk().PreloadInterstitial();
}
