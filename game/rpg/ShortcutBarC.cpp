#include "game/rpg/ShortcutBarC.h"

#include "game/combat/AttackTriggerC.h"
#include "game/rpg/SkillWindowC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

constexpr const char* kKeys[SkillWindowC::kShortcuts] = {"1", "2", "3"};

}  // namespace

void ShortcutBarC::Describe(st::Fields<ShortcutBarC>& f) {
  f.Field("fromBottomCentre", &ShortcutBarC::fromBottomCentre)
      .Field("slotSize", &ShortcutBarC::slotSize)
      .Field("spacing", &ShortcutBarC::spacing)
      .Field("slotStyle", &ShortcutBarC::slotStyle)
      .Field("chosenStyle", &ShortcutBarC::chosenStyle)
      .Field("keyStyle", &ShortcutBarC::keyStyle);
}

void ShortcutBarC::Update() {
  AttackTriggerC* attack = GetComponent<AttackTriggerC>();
  if (!attack || engine().timeScale() == 0) return;
  const st::Input& input = engine().input();
  for (int i = 0; i < SkillWindowC::kShortcuts; ++i)
    if (input.GetKeyDown(kKeys[i])) attack->skillEquip = i;
}

void ShortcutBarC::OnGUI() {
  AttackTriggerC* attack = GetComponent<AttackTriggerC>();
  if (!attack) return;
  // The open skill window shows the shortcuts itself, and its list reaches down to where the bar
  // sits: the bar stays out of the way of the list's page buttons.
  if (const SkillWindowC* window = GetComponent<SkillWindowC>(); window && window->menu) return;
  st::Gui& gui = engine().gui();
  const float left = static_cast<float>(gui.screenWidth() / 2) + fromBottomCentre.x;
  const float top = static_cast<float>(gui.screenHeight()) - fromBottomCentre.y;
  for (int i = 0; i < SkillWindowC::kShortcuts; ++i) {
    const st::Rect slot{left + spacing * i, top, slotSize, slotSize};
    const bool chosen = attack->skillEquip == i;
    const size_t at = static_cast<size_t>(i);
    const st::Texture* icon = at < attack->skillIcon.size() ? attack->skillIcon[at].get() : nullptr;
    // Choosing is for a running game; a paused one only shows the bar.
    if (gui.Button(slot, icon, chosen ? chosenStyle : slotStyle) && engine().timeScale() != 0)
      attack->skillEquip = i;
    gui.Label({slot.x + 4, slot.y + 2, 20, 20}, kKeys[i], keyStyle);
    if (icon && at < attack->manaCost.size())
      gui.Label({slot.x, slot.yMax() - 18, slotSize, 16}, number_("MP ", attack->manaCost[at]),
                keyStyle);
  }
}
