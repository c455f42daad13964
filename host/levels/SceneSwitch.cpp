/*
 * Checks the name against the build's scenes first, so an unlisted one never reaches the engine's
 * LoadScene.
 */
#include "host/levels/SceneSwitch.h"

#include "host/core/Engine.h"

namespace st {

void SceneSwitch::Load(std::string scene) {
  if (engine().build().IndexOf(scene) < 0) {
    engine().log().Write("SceneSwitch: the build has no scene named \"" + scene + "\"");
    return;
  }
  engine().LoadScene(std::move(scene));
}

}  // namespace st
