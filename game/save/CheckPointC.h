// CheckPointC: a trigger volume that records where the player was when they last walked in, and
// the player's whole character with it, for the retry of the game-over screen.
#pragma once

#include "host/reflect/Fields.h"

class CheckPointC : public st::Component {
 public:
  ST_COMPONENT(CheckPointC)
  static void Describe(st::Fields<CheckPointC>& f);

  st::Ref<st::SceneObject> player;  // the last player that walked in

  void OnTriggerEnter(st::Collider& other) override;
  void SaveData();
};
