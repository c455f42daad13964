/*
 * Flips the active state of a separate camera object once per key press or per call of the
 * operation; without a camera, neither does anything.
 */
#include "game/player/MinimapOnOffC.h"

#include "host/core/Engine.h"

void MinimapOnOffC::Describe(st::Fields<MinimapOnOffC>& f) {
  f.Field("minimapCam", &MinimapOnOffC::minimapCam)
      .Operation("OnOffCamera", &MinimapOnOffC::OnOffCamera);
}

void MinimapOnOffC::OnOffCamera() {
  if (!minimapCam) return;
  minimapCam->SetActive(!minimapCam->activeSelf());
}

void MinimapOnOffC::Update() {
  if (engine().input().GetKeyDown("m") && minimapCam) OnOffCamera();
}
