/*
 * Copies the character's current values into the bars and texts once a frame, in LateUpdate,
 * skipping those that are not set. The StatusC is kept in `status` once found.
 */
#include "game/rpg/VitalsHudC.h"

#include <cmath>

#include "game/status/StatusC.h"
#include "host/core/Engine.h"

namespace {

// A maximum of zero or less gives an empty bar instead of a division by zero; 320 of 400 gives
// 0.8.
float Share(double part, double whole) { return whole > 0 ? static_cast<float>(part / whole) : 0; }

}  // namespace

void VitalsHudC::Describe(st::Fields<VitalsHudC>& f) {
  f.Field("status", &VitalsHudC::status)
      .Field("healthFill", &VitalsHudC::healthFill)
      .Field("manaFill", &VitalsHudC::manaFill)
      .Field("expFill", &VitalsHudC::expFill)
      .Field("healthText", &VitalsHudC::healthText)
      .Field("manaText", &VitalsHudC::manaText)
      .Field("levelText", &VitalsHudC::levelText);
}

void VitalsHudC::LateUpdate() {
  // The search repeats every frame while `status` is empty, so a player created later is still
  // picked up.
  if (!status)
    if (st::SceneObject* player = engine().FindWithTag("Player")) status = player->GetComponent<StatusC>();
  if (!status) return;
  const StatusC& s = *status;
  // Mana is a fraction; the HUD shows it rounded down, as the costs are whole numbers.
  const auto mana = static_cast<int64_t>(std::floor(s.mana));
  if (healthFill) healthFill->SetFillAmount(Share(s.health, s.maxHealth));
  // The bar uses the unrounded mana: 79.6 of 100 fills 0.796 while the text says 79.
  if (manaFill) manaFill->SetFillAmount(Share(s.mana, s.maxMana));
  if (expFill) expFill->SetFillAmount(Share(s.exp, s.maxExp));
  if (healthText) healthText->text.assign(number_("HP ", s.health, " / ", s.maxHealth));
  if (manaText) manaText->text.assign(number_("MP ", mana, " / ", s.maxMana));
  if (levelText) levelText->text.assign(number_("LV ", s.level));
}
