/*
 * Ends the application through the engine when its operation is called.
 */
#include "game/missions/closedemo.h"

#include "host/core/Engine.h"

void closedemo::CloseDemo() { engine().Quit(); }
