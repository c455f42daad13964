/*
 * Asks the engine once, in Start, for a delayed removal, so no time is counted per frame.
 */
#include "game/scenery/DestroyObjectC.h"

#include "host/core/Engine.h"

void DestroyObjectC::Describe(st::Fields<DestroyObjectC>& f) {
  f.Field("duration", &DestroyObjectC::duration);
}

void DestroyObjectC::Start() { engine().Destroy(object(), duration); }
