// VitalsHudC: the player's health, mana and experience on the HUD: bars filled to their share,
// with the numbers, kept up to date every frame, so a potion, a level-up or a spent status point
// shows at once (the health bar of HealthBarC follows hits only, and never grows back).
#pragma once

#include "game/rpg/NumberText.h"
#include "host/reflect/Fields.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

class StatusC;

class VitalsHudC : public st::Component {
 public:
  ST_COMPONENT(VitalsHudC)
  static void Describe(st::Fields<VitalsHudC>& f);

  st::Ref<StatusC> status;  // the player's; the object tagged "Player" when unset
  st::Ref<st::Image> healthFill;
  st::Ref<st::Image> manaFill;
  st::Ref<st::Image> expFill;
  st::Ref<st::Text> healthText;  // "HP 320 / 400"
  st::Ref<st::Text> manaText;    // "MP 80 / 100"
  st::Ref<st::Text> levelText;   // "LV 3"

  void LateUpdate() override;

 private:
  NumberText number_;
};
