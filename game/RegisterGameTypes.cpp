#include "game/RegisterGameTypes.h"

#include "host/reflect/TypeRegistry.h"

void RegisterGameTypes() { (void)st::Types(); }
