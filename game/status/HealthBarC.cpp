/*
 * Drains an image by the share of maximum health each hit takes. Awake settles whose maximum
 * counts; each hit then lowers the fill from what it already shows, without reading the
 * character's current health.
 */
#include "game/status/HealthBarC.h"

#include <string>

#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void HealthBarC::Describe(st::Fields<HealthBarC>& f) {
  f.Field("player", &HealthBarC::player)
      .Field("img", &HealthBarC::img)
      .Operation("health", &HealthBarC::health);
}

void HealthBarC::Awake() {
  if (!player) player = engine().FindWithTag("Player");
}

void HealthBarC::health(int amount) {
  // A bar without its image or its character has nothing to draw or to scale by.
  if (!img) {
    if (!reported_) engine().log().Write("HealthBarC on " + object().path() + " has no image");
    reported_ = true;
    return;
  }
  const StatusC* status = player ? player->GetComponent<StatusC>() : nullptr;
  if (!status || status->maxHealth <= 0) {
    if (!reported_)
      engine().log().Write("HealthBarC on " + object().path() +
                           " has no character with a maximum health to scale by");
    reported_ = true;
    return;
  }
  // With a maximum of 200, a hit of 50 lowers the fill by 0.25; without the casts, integer
  // division would make that 0.
  img->SetFillAmount(img->fillAmount -
                     static_cast<float>(amount) / static_cast<float>(status->maxHealth));
}
