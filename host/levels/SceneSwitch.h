// SceneSwitch: a menu's way to another scene of the build by name, bound to its buttons
// ("@Canvas:SceneSwitch.Load" with "Selection"). The load happens at the end of the frame.
#pragma once

#include <string>

#include "host/reflect/Fields.h"

namespace st {

class SceneSwitch : public Component {
 public:
  ST_COMPONENT(SceneSwitch)
  static void Describe(Fields<SceneSwitch>& f) { f.Operation("Load", &SceneSwitch::Load); }

  // A name the build does not list is logged and nothing loads.
  void Load(std::string scene);
};

}  // namespace st
