/*
 * Advances the gauge by a fixed step per frame while PickAnimal is set, about 30 frames from empty
 * to full.
 */
#include "game/missions/Pick.h"

#include "host/reflect/ClassState.h"

void Pick::RegisterClassState() {
  st::ClassStates().Field("Pick", "PickAnimal", &PickAnimal);
  // The flag is static and outlives any single Pick, so it needs an explicit reset.
  st::ClassStates().OnReset([] { PickAnimal = false; });
}

void Pick::Update() {
  if (!PickAnimal || !im) return;
  im->SetFillAmount(im->fillAmount + kFillStep);
  if (im->fillAmount > kFull) {
    PickAnimal = !PickAnimal;
    im->SetFillAmount(0);
  }
}
