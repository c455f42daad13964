/*
 * Turns two shared status strings into the state of one button, polled every frame.
 */
#include "game/ads/adAvailable.h"

#include "host/reflect/ClassState.h"
#include "host/ui/Button.h"

void adAvailable::RegisterClassState() {
  st::ClassStates().Field("adAvailable", "EngineRewardLoaded", &EngineRewardLoaded);
  st::ClassStates().Field("adAvailable", "AdmobRewardLoaded", &AdmobRewardLoaded);
  st::ClassStates().OnReset([] {
    EngineRewardLoaded = "Failed";
    AdmobRewardLoaded = "Failed";
  });
}

// Two tests in turn; any other combination leaves the button as it is.
void adAvailable::Update() {
  st::Button* button = GetComponent<st::Button>();
  if (!button) return;
  // The two tests cannot both pass: "Failed" with "Loaded" enables the button, while "Failed" with
  // "called" disables it until the load is reported.
  if (EngineRewardLoaded == "Loaded" || AdmobRewardLoaded == "Loaded") button->interactable = true;
  if (EngineRewardLoaded == "Failed" && (AdmobRewardLoaded == "Failed" || AdmobRewardLoaded == "called"))
    button->interactable = false;
}
