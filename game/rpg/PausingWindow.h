// PausingWindow: the rules every menu window of the role-playing layer keeps. A window opens only
// while the game runs (time scale not 0, so never over another paused screen), freezes the game
// while it is open and lets it run again when it closes; a window dragged off the screen goes
// back to its home position the next time it opens.
#pragma once

#include "host/core/Engine.h"
#include "host/core/Math.h"

namespace pausingwindow {

// Opens a closed window (when the game runs) or closes an open one; returns whether it is open.
inline bool Toggle(st::Engine& engine, bool open) {
  if (open) {
    engine.SetTimeScale(1);
    return false;
  }
  if (engine.timeScale() == 0) return false;
  engine.SetTimeScale(0);
  return true;
}

// A window this far out has too little left on the screen to be dragged back by hand.
inline bool LostOffScreen(st::Rect window, st::Vec2 screen) {
  return window.x >= static_cast<int>(screen.x) - 30 || window.y >= static_cast<int>(screen.y) - 30 ||
         window.x <= -70 || window.y <= -70;
}

}  // namespace pausingwindow
