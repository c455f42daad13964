/*
 * Makes the role-playing components known to the type registry, with one Register call for each
 * class. A new component needs both its include and its own line in the function below.
 */
#include "game/rpg/RegisterRpgTypes.h"

#include "game/rpg/AddItemC.h"
#include "game/rpg/CharacterDataC.h"
#include "game/rpg/CraftingC.h"
#include "game/rpg/CraftingDataC.h"
#include "game/rpg/DialogueC.h"
#include "game/rpg/InventoryC.h"
#include "game/rpg/ItemDataC.h"
#include "game/rpg/QuestClientC.h"
#include "game/rpg/QuestDataC.h"
#include "game/rpg/QuestProgressiveC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/QuestTriggerC.h"
#include "game/rpg/ShopC.h"
#include "game/rpg/ShortcutBarC.h"
#include "game/rpg/SkillDataC.h"
#include "game/rpg/SkillWindowC.h"
#include "game/rpg/SpawnFromQuestC.h"
#include "game/rpg/StatusWindowC.h"
#include "game/rpg/VitalsHudC.h"
#include "host/reflect/TypeRegistry.h"

void RegisterRpgTypes() {
  // Held by reference so that the calls below reach the registry st::Types() returns and not a
  // local copy.
  st::TypeRegistry& types = st::Types();
  types.Register<ItemDataC>();
  types.Register<SkillDataC>();
  types.Register<CraftingDataC>();
  types.Register<QuestDataC>();
  types.Register<CharacterDataC>();
  types.Register<InventoryC>();
  types.Register<SkillWindowC>();
  types.Register<StatusWindowC>();
  types.Register<AddItemC>();
  // AddCashC has no include under its own name, so its class arrives through one of the headers
  // above; check this line before dropping an include.
  types.Register<AddCashC>();
  types.Register<QuestStatC>();
  types.Register<QuestClientC>();
  types.Register<QuestTriggerC>();
  types.Register<QuestProgressiveC>();
  types.Register<SpawnFromQuestC>();
  types.Register<DialogueC>();
  types.Register<ShopC>();
  types.Register<CraftingC>();
  types.Register<ShortcutBarC>();
  types.Register<VitalsHudC>();
}
