/*
 * Start schedules the delayed removal once, so no per-frame timer is kept.
 */
#include "game/missions/loadingPanel.h"

#include "host/core/Engine.h"

void loadingPanel::Start() { engine().Destroy(object(), kShownSeconds); }
