// loadingPanel: a panel over a screen that takes itself away 5 seconds of game time after it
// shows.
#pragma once

#include "host/reflect/Fields.h"

class loadingPanel : public st::Component {
 public:
  ST_COMPONENT(loadingPanel)
  static void Describe(st::Fields<loadingPanel>&) {}
  static constexpr float kShownSeconds = 5;
  void Start() override;
};
