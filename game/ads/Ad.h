// Ad: a button that asks for an interstitial at its placement when clicked.
#pragma once

#include "host/reflect/Fields.h"

class Ad : public st::Component {
 public:
  ST_COMPONENT(Ad)
  static void Describe(st::Fields<Ad>& f) {
    f.Field("argu", &Ad::argu).Operation("Click", &Ad::Click);
  }

  int argu = 0;  // the placement

  void OnEnable() override;
  void OnDisable() override;
  void Click();
};
