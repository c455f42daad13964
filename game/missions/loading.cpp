/*
 * Requests a single scene change from Start and keeps no state.
 */
#include "game/missions/loading.h"

#include "host/core/Engine.h"

void loading::Start() { engine().LoadScene(3); }
