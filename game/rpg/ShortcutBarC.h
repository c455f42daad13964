// ShortcutBarC: the three skill shortcuts on the HUD, beside the attack controller that casts
// them: each one's icon, number and mana cost, and a frame round the one the skill button
// ("Fire2") casts. The keys 1 to 3, a click or a tap choose which one that is. Hidden while the
// skill window is open.
#pragma once

#include "game/rpg/NumberText.h"
#include "host/gui/GuiStyle.h"
#include "host/reflect/Fields.h"

class ShortcutBarC : public st::Component {
 public:
  ST_COMPONENT(ShortcutBarC)
  static void Describe(st::Fields<ShortcutBarC>& f);

  // The first slot's top-left corner, in GUI pixels from the middle of the screen's bottom
  // edge (x to the right, y upwards); the other two follow to its right.
  st::Vec2 fromBottomCentre = {-106, 98};
  float slotSize = 64;  // GUI pixels
  float spacing = 74;   // GUI pixels from one slot's left edge to the next
  st::GuiStyle slotStyle;    // a shortcut
  st::GuiStyle chosenStyle;  // the one "Fire2" casts
  st::GuiStyle keyStyle;     // the number and the cost

  void Update() override;
  void OnGUI() override;

 private:
  NumberText number_;
};
