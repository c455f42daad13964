/*
 * Adds the game's component types to the process-wide registry in one call. Types from the player,
 * status, scenery and missions headers are registered here one by one, while combat, menus, ads,
 * RPG, AI, effects, world and saves each go through a function of their own. Two classes also
 * register class state, which belongs to the class and not to any one component.
 */
#include "game/RegisterGameTypes.h"

#include "game/ads/RegisterAdsTypes.h"
#include "game/effects/RegisterEffectsTypes.h"
#include "game/world/RegisterWorldTypes.h"
#include "game/ai/RegisterAiTypes.h"
#include "game/combat/RegisterCombatTypes.h"
#include "game/missions/Player_Controller.h"
#include "game/missions/RegisterMenuTypes.h"
#include "game/missions/gameplay.h"
#include "game/missions/menuAttack.h"
#include "game/player/PlayerAnimationC.h"
#include "game/player/PlayerInputControllerC.h"
#include "game/player/PlayerMecanimAnimationC.h"
#include "game/player/SpawnPetC.h"
#include "game/player/SpawnPlayerC.h"
#include "game/player/CharacterMotorC.h"
#include "game/player/ARPGcameraC.h"
#include "game/player/MinimapCameraC.h"
#include "game/player/MinimapOnOffC.h"
#include "game/rpg/RegisterRpgTypes.h"
#include "game/save/RegisterSaveTypes.h"
#include "game/scenery/DestroyObjectC.h"
#include "game/scenery/RotateObjectC.h"
#include "game/scenery/UpDownObjectC.h"
#include "game/scenery/WaterGroup.h"
#include "game/status/HealthBarC.h"
#include "game/status/StatusC.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"

// A component listed neither here nor in one of the functions called below is not registered by
// this call, so a new type needs a line in one of those places.
void RegisterGameTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<RotateObjectC>();
  types.Register<Rotate>();
  types.Register<UpDownObjectC>();
  types.Register<DestroyObjectC>();
  types.Register<WaterGroup>();
  types.Register<StatusC>();
  types.Register<HealthBarC>();
  // Separate from Register<StatusC>() above: that call adds the component type, this one the state
  // held by the class itself.
  StatusC::RegisterClassState();
  types.Register<gameplay>();
  types.Register<Player_Controller>();
  types.Register<menuAttack>();
  types.Register<PlayerInputControllerC>();
  types.Register<PlayerAnimationC>();
  types.Register<PlayerMecanimAnimationC>();
  types.Register<CharacterMotorC>();
  types.Register<ARPGcameraC>();
  types.Register<MinimapCameraC>();
  types.Register<MinimapOnOffC>();
  RegisterCombatTypes();
  types.Register<SpawnPlayerC>();
  types.Register<SpawnPetC>();
  // As with StatusC, the class state is registered in addition to the type, which was added
  // further up.
  gameplay::RegisterClassState();
  RegisterMenuTypes();
  RegisterAdsTypes();
  RegisterRpgTypes();
  RegisterAiTypes();
  RegisterEffectsTypes();
  RegisterWorldTypes();
  RegisterSaveTypes();
}
