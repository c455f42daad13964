/*
 * Adds LevelLayout to the type registry reached through st::Types().
 */
#include "game/world/RegisterWorldTypes.h"

#include "game/world/LevelLayout.h"
#include "host/reflect/TypeRegistry.h"

void RegisterWorldTypes() { st::Types().Register<LevelLayout>(); }
