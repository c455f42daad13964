// Panel: lets a screen's own buttons show and hide an object ("@Canvas/RateUs:Panel.Show"), the
// way a dialog opens from a button without a script of its own.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class Panel : public Component {
 public:
  ST_COMPONENT(Panel)
  static void Describe(Fields<Panel>& f) {
    f.Operation("Show", &Panel::Show).Operation("Hide", &Panel::Hide);
  }

  void Show() { object().SetActive(true); }
  void Hide() { object().SetActive(false); }
};

}  // namespace st
