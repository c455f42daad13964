// AdmobrewardedInit: the AdMob rewarded-video adapter. Loads the network's shared rewarded video,
// publishes its load status in adAvailable::AdmobRewardLoaded and raises the controller's
// completion event when the network reports the reward.
#pragma once

#include <string>

#include "game/ads/AdAdapter.h"
#include "host/ads/AdmobSdk.h"

class AdmobrewardedInit : public AdAdapter {
 public:
  using AdAdapter::AdAdapter;
  ~AdmobrewardedInit() override;
  static constexpr const char* kTestUnitSetting = "AdmobTestRewardedVideoUnitID";

  std::shared_ptr<st::ads::admob::RewardBasedVideoAd> rewarded;  // the network's shared object
  std::string adID;

  void initialize(const std::string& id);
  void Requestrewarded(const std::string& adUnitId);
  void Loadreward();
  bool ShowAdmob();
  static st::ads::admob::AdRequest CreateAdRequest();

  void HandlerewardedLoaded();
  void HandlerewardedFailedToLoad(const std::string& message);
  void HandlerewardedOpened();
  void HandleRewardBasedVideoRewarded();
  void HandlerewardedClosed();
  void HandlerewardedLeftApplication();
};
