// adAvailable: on the rewarded-video button; makes it clickable while a network has a video
// loaded, from the class-wide load status that the rewarded adapters publish.
#pragma once

#include <string>

#include "host/reflect/Fields.h"

class adAvailable : public st::Component {
 public:
  ST_COMPONENT(adAvailable)
  static void Describe(st::Fields<adAvailable>&) {}
  static void RegisterClassState();

  // "Loaded" or "Failed", written by EngineAdsInit::Loadreward.
  static inline std::string EngineRewardLoaded = "Failed";
  // "called" when a load was asked for, then "Loaded" or "Failed" as the network reports.
  static inline std::string AdmobRewardLoaded = "Failed";

  void Update() override;
};
