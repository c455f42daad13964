// LevelMenu: the level-select facility's part of a menu scene; its buttons bind to it to start a
// level by name or to open the level-select scene.
#pragma once

#include <string>

#include "host/reflect/Fields.h"

namespace st {

class LevelMenu : public Component {
 public:
  ST_COMPONENT(LevelMenu)
  static void Describe(Fields<LevelMenu>& f) {
    f.Operation("StartLevel", &LevelMenu::StartLevel)
        .Operation("OpenLevelSelect", &LevelMenu::OpenLevelSelect);
  }

  // Makes the named level of the build current and loads its scene at the end of the frame.
  void StartLevel(std::string name);
  void OpenLevelSelect();
};

}  // namespace st
