/*
 * Enters the combat components, one call for each class, in the registry that st::Types() returns.
 * A new combat component needs both its include and its Register call here, and the function has
 * to run before a scene that names one of these types is loaded.
 */
#include "game/combat/RegisterCombatTypes.h"

#include "game/combat/AbnormalStatAttackC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/combat/BulletChildGetDamageC.h"
#include "game/combat/BulletShotC.h"
#include "game/combat/BulletStatusC.h"
#include "game/combat/DamageAreaC.h"
#include "game/combat/DamagePopupC.h"
#include "game/combat/DropItemC.h"
#include "game/combat/GainEXPC.h"
#include "game/combat/HealingSkillC.h"
#include "game/combat/ShowEnemyHealthC.h"
#include "game/combat/SwitchAimModeC.h"
#include "host/reflect/TypeRegistry.h"

void RegisterCombatTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<BulletStatusC>();
  types.Register<BulletShotC>();
  types.Register<BulletChildGetDamageC>();
  types.Register<AbnormalStatAttackC>();
  types.Register<HealingSkillC>();
  types.Register<DamageAreaC>();
  types.Register<DamagePopupC>();
  types.Register<ShowEnemyHealthC>();
  types.Register<GainEXPC>();
  // Only the component is entered; its row type ItemDrop is a plain class with its own Describe.
  types.Register<DropItemC>();
  types.Register<AttackTriggerC>();
  types.Register<SwitchAimModeC>();
}
