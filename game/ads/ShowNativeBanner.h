// ShowNativeBanner: on a panel; while the panel shows, so do a banner and the promotion popup.
#pragma once

#include "host/reflect/Fields.h"

class ShowNativeBanner : public st::Component {
 public:
  ST_COMPONENT(ShowNativeBanner)
  static void Describe(st::Fields<ShowNativeBanner>& f) {
    f.Field("BanerArgue", &ShowNativeBanner::BanerArgue);
  }

  int BanerArgue = 0;  // the banner kind: 0 the fixed-size banner, 1 the top banner

  void OnEnable() override;
  void OnDisable() override;
};
