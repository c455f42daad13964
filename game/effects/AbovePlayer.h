// AbovePlayer: keeps its object over the creature's head while it lives, so a score popup
// cloned where a prop was smashed shows where the player is looking.
#pragma once

#include "host/reflect/Fields.h"

class AbovePlayer : public st::Component {
 public:
  ST_COMPONENT(AbovePlayer)
  static void Describe(st::Fields<AbovePlayer>& f) {
    f.Field("height", &AbovePlayer::height);
  }

  float height = 5;  // metres above the creature's position

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};
