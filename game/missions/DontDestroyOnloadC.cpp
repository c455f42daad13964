/*
 * Asks the engine in Awake to keep this object when scenes change.
 */
#include "game/missions/DontDestroyOnloadC.h"

#include "host/core/Engine.h"

void DontDestroyOnloadC::Awake() { engine().DontDestroyOnLoad(object()); }
