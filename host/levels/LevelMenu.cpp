#include "host/levels/LevelMenu.h"

#include "host/core/Engine.h"
#include "host/levels/Levels.h"

namespace st {

void LevelMenu::StartLevel(std::string name) { engine().levels().Start(name); }

void LevelMenu::OpenLevelSelect() { engine().levels().LoadSelectScene(); }

}  // namespace st
