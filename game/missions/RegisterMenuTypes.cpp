/*
 * Hands each menu and small scene script type to the shared type registry, then lets the two
 * classes that keep class-wide state register it through their own functions.
 */
#include "game/missions/RegisterMenuTypes.h"

#include "game/missions/DontDestroyOnloadC.h"
#include "game/missions/HideControlsWhileShown.h"
#include "game/missions/LockMouseC.h"
#include "game/missions/Pick.h"
#include "game/missions/closedemo.h"
#include "game/missions/guimenu.h"
#include "game/missions/inappurchase.h"
#include "game/missions/loading.h"
#include "game/missions/loadingPanel.h"
#include "game/missions/test.h"
#include "host/reflect/TypeRegistry.h"

void RegisterMenuTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<guimenu>();
  types.Register<inappurchase>();
  types.Register<loading>();
  types.Register<loadingPanel>();
  types.Register<test>();
  types.Register<closedemo>();
  types.Register<Pick>();
  types.Register<LockMouseC>();
  types.Register<DontDestroyOnloadC>();
  types.Register<HideControlsWhileShown>();
  // Registering a type does not cover its static members, so these classes need a call of their
  // own.
  inappurchase::RegisterClassState();
  Pick::RegisterClassState();
}
