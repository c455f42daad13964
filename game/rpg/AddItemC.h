// AddItemC and AddCashC: pick-ups that give the player an item or some cash when it touches
// them, with a floating notice, and go away; one left lying goes by itself after a while.
#pragma once

#include <cstdint>
#include <string>

#include "game/rpg/ItemDataC.h"
#include "host/reflect/Fields.h"

namespace st {
class Collider;
}

class AddItemC : public st::Component {
 public:
  ST_COMPONENT(AddItemC)
  static void Describe(st::Fields<AddItemC>& f);

  int32_t itemID = 0;  // an item or equipment id, by itemType
  int32_t itemQuantity = 1;  // usable items only
  std::string textPopup;     // the notice on pick-up; none when ""
  ItType itemType = ItType::Usable;
  float duration = 30;  // seconds it lies; 0 or less keeps it until picked up
  st::Template popup;   // the floating text cloned for the notice (a DamagePopupC)
  // What goes once picked up: the top of its hierarchy unless the scene names another part.
  st::Ref<st::SceneObject> master;

  void Start() override;
  void OnTriggerEnter(st::Collider& other) override;

 private:
  bool taken_ = false;  // a second contact in the same step gives nothing again
};

class AddCashC : public st::Component {
 public:
  ST_COMPONENT(AddCashC)
  static void Describe(st::Fields<AddCashC>& f);

  int32_t cashMin = 10;
  int32_t cashMax = 50;  // not included
  float duration = 30;   // seconds
  st::Template popup;
  st::Ref<st::SceneObject> master;  // as AddItemC's

  void Start() override;
  void OnTriggerEnter(st::Collider& other) override;

 private:
  bool taken_ = false;
};
