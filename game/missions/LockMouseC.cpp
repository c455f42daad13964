/*
 * Unlocks the cursor once, at Start, and does not enforce it afterwards.
 */
#include "game/missions/LockMouseC.h"

#include "host/core/Engine.h"

void LockMouseC::Start() { engine().input().SetCursorLocked(false); }
