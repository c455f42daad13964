// Button: a clickable UI element that calls its bound operations when clicked.
#pragma once

#include <vector>

#include "host/reflect/Fields.h"

namespace st {

class Button : public Component {
 public:
  ST_COMPONENT(Button)
  static void Describe(Fields<Button>& f) {
    f.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
  }

  // Calls every onClick handler in order, when the button is interactable and active.
  void Click();
  // For components that bind at run time; both change onClick.
  void AddListener(OperationRef listener);
  // Removes every handler calling the same operation on the same target.
  void RemoveListener(const OperationRef& listener);

  bool interactable = true;  // false: greyed out and ignores clicks
  std::vector<OperationRef> onClick;
};

}  // namespace st
