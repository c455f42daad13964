// DestroyNativeBanner: a button that takes the banners and the promotion popup off the screen.
#pragma once

#include "host/reflect/Fields.h"

class DestroyNativeBanner : public st::Component {
 public:
  ST_COMPONENT(DestroyNativeBanner)
  static void Describe(st::Fields<DestroyNativeBanner>& f) {
    f.Operation("Click", &DestroyNativeBanner::Click);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Click();
};
