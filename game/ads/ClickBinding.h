// Binds a screen component's Click to the button of its own object while the component is
// enabled. Disabling removes what was bound at run time, so enabling again never binds twice.
#pragma once

#include "host/core/SceneObject.h"
#include "host/ui/Button.h"

inline void BindClick(st::Component& component) {
  if (st::Button* button = component.GetComponent<st::Button>())
    button->AddListener({&component, "Click", {}});
}

inline void UnbindClick(st::Component& component) {
  if (st::Button* button = component.GetComponent<st::Button>())
    button->RemoveListener({&component, "Click", {}});
}
