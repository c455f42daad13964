/*
 * Keeps the touch controls enabled exactly while none of the listed screens is active in the
 * hierarchy, checking in LateUpdate so that screens opened or closed during Update count in the
 * same frame.
 */
#include "game/missions/HideControlsWhileShown.h"

#include <algorithm>

void HideControlsWhileShown::Describe(st::Fields<HideControlsWhileShown>& f) {
  f.Field("controls", &HideControlsWhileShown::controls).Field("screens", &HideControlsWhileShown::screens);
}

void HideControlsWhileShown::LateUpdate() {
  if (!controls) return;
  const bool shown = std::ranges::any_of(
      screens, [](const st::Ref<st::SceneObject>& screen) { return screen && screen->activeInHierarchy(); });
  // Disabling lets go of whatever the pads held.
  if (controls->enabled() == shown) controls->SetEnabled(!shown);
}
