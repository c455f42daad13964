/*
 * Hands each component class to the one registry that st::Types() returns by reference; a new save
 * component needs its own Register line here.
 */
#include "game/save/RegisterSaveTypes.h"

#include "game/save/CheckPointC.h"
#include "game/save/GameOverC.h"
#include "game/save/SaveLoadC.h"
#include "game/save/TeleporterC.h"
#include "game/save/TitleC.h"
#include "host/reflect/TypeRegistry.h"

void RegisterSaveTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<TitleC>();
  types.Register<SaveLoadC>();
  types.Register<CheckPointC>();
  types.Register<GameOverC>();
  types.Register<TeleporterC>();
}
