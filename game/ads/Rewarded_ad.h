// Rewarded_ad: a button that asks for a rewarded video at its placement when clicked.
#pragma once

#include "host/reflect/Fields.h"

class Rewarded_ad : public st::Component {
 public:
  ST_COMPONENT(Rewarded_ad)
  static void Describe(st::Fields<Rewarded_ad>& f) {
    f.Field("argu", &Rewarded_ad::argu).Operation("Click", &Rewarded_ad::Click);
  }

  int argu = 0;  // the placement

  void OnEnable() override;
  void OnDisable() override;
  void Click();
};
