/*
 * Toggles the aiming type held by the AttackTriggerC beside it and adjusts the follow camera in
 * the same step. The current mode is read from the trigger, with no copy kept here, so a change
 * made elsewhere is respected. SwitchMode runs on the key and is also exposed as an operation.
 */
#include "game/combat/SwitchAimModeC.h"

#include "game/combat/AttackTriggerC.h"
#include "game/player/ARPGcameraC.h"
#include "host/core/Engine.h"

void SwitchAimModeC::Describe(st::Fields<SwitchAimModeC>& f) {
  f.Field("targetHeightNormal", &SwitchAimModeC::targetHeightNormal)
      .Field("targetHeightRayCast", &SwitchAimModeC::targetHeightRayCast)
      .Operation("SwitchMode", &SwitchAimModeC::SwitchMode);
}

void SwitchAimModeC::Update() {
  if (engine().input().GetKeyDown("p")) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
  auto* trigger = GetComponent<AttackTriggerC>();
  ARPGcameraC* camera =
      trigger && trigger->Maincam ? trigger->Maincam->object().GetComponent<ARPGcameraC>() : nullptr;
  if (!camera) {
    // The lookup is repeated at every switch, but the failure is logged only once for this
    // component.
    if (!reported_)
      engine().log().Write("SwitchAimModeC on " + object().path() +
                           " needs an AttackTriggerC whose Maincam has the follow camera");
    reported_ = true;
    return;
  }
  if (trigger->aimingType == AttackTriggerC::AimType::Raycast) {
    trigger->aimingType = AttackTriggerC::AimType::Normal;
    camera->target = &transform();
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  } else {
    trigger->aimingType = AttackTriggerC::AimType::Raycast;
    // Without a zoom point the camera keeps its present target; only the height and the lock-on
    // change.
    if (trigger->cameraZoomPoint) camera->target = trigger->cameraZoomPoint;
    camera->targetHeight = targetHeightRayCast;
    camera->lockOn = true;
  }
}
