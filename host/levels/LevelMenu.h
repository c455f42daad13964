// LevelMenu: the level-select facility's part of a menu scene; its buttons bind to it to start a
// level by name or by its place in the build, or to open the level-select scene. With
// `levelButtons` it also labels the level select: button i shows the build's level i by name,
// its child "Done" shows once that level is completed, and buttons past the last level hide.
#pragma once

#include <string>
#include <vector>

#include "host/reflect/Fields.h"

namespace st {

class LevelMenu : public Component {
 public:
  ST_COMPONENT(LevelMenu)
  static void Describe(Fields<LevelMenu>& f) {
    f.Field("levelButtons", &LevelMenu::levelButtons)
        .Operation("StartLevel", &LevelMenu::StartLevel)
        .Operation("StartLevelAt", &LevelMenu::StartLevelAt)
        .Operation("OpenLevelSelect", &LevelMenu::OpenLevelSelect);
  }

  // One button a level, in the build's order; each has a Text (on itself or a child "Label").
  std::vector<Ref<SceneObject>> levelButtons;

  void Start() override;

  // Makes the named level of the build current and loads its scene at the end of the frame.
  void StartLevel(std::string name);
  // The same for the build's level at `position` (0 the first); out of range is logged.
  void StartLevelAt(int position);
  void OpenLevelSelect();
};

}  // namespace st
