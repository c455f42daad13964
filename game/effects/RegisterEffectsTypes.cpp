/*
 * Enters the three effect components in the registry that st::Types() returns; a new one needs its
 * own line here.
 */
#include "game/effects/RegisterEffectsTypes.h"

#include "game/effects/AbovePlayer.h"
#include "game/effects/Footsteps.h"
#include "game/effects/SmashBurst.h"
#include "host/reflect/TypeRegistry.h"

void RegisterEffectsTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<Footsteps>();
  types.Register<SmashBurst>();
  types.Register<AbovePlayer>();
}
