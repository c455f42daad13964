// Equipping and unequipping: the worn ids, the weapon model in the hands, the clips handed to
// the creature animation and the bonuses written into StatusC.
#include "game/combat/AttackTriggerC.h"
#include "game/player/PlayerAnimationC.h"
#include "game/player/PlayerMecanimAnimationC.h"
#include "game/rpg/InventoryC.h"
#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

namespace {

int32_t Sum(int32_t a, int32_t b) { return Saturate(int64_t{a} + b); }

void Replace(st::Asset<st::AnimationClip>& clip, const st::Asset<st::AnimationClip>& with) {
  if (with) clip = with;
}

}  // namespace

void InventoryC::EquipItem(int id, int slot) {
  if (id == 0) return;
  Player();
  const ItemDataC* data = Database();
  if (!data) return;
  if (!data->HasEquipment(id)) {
    engine().log().Write("InventoryC on " + object().path() + ": there is no equipment " +
                         std::to_string(id) + " to wear");
    return;
  }
  const bool fromBag = slot >= 0 && slot < kEquipmentSlots;
  if (fromBag && equipment[static_cast<size_t>(slot)] != id) {
    engine().log().Write("InventoryC on " + object().path() + ": equipment slot " +
                         std::to_string(slot) + " does not hold " + std::to_string(id));
    return;
  }
  const ItemDataC::Equip& item = data->equipment[static_cast<size_t>(id)];
  const bool isWeapon = item.EquipmentType == ItemDataC::Equip::EqType::Weapon;
  int32_t& worn = isWeapon ? weaponEquip : armorEquip;
  // Putting on again what is already worn, from outside the bag (a loaded game), swaps nothing.
  const int previous = !fromBag && worn == id ? 0 : worn;
  // The item taken off needs room in the bag; equipping from the bag always frees one.
  if (previous != 0 && !fromBag && FirstEmptyEquipmentSlot() < 0) {
    engine().log().Write("Full");
    return;
  }
  worn = id;
  if (isWeapon) {
    AttackTriggerC* attack = Player().GetComponent<AttackTriggerC>();
    if (attack && item.attackPrefab) attack->attackPrefab = item.attackPrefab;
    if (item.model && !weapon.empty() && weapon.front())
      SwapWeaponModel(item.model, item.assignAllWeapon);
  }
  if (fromBag) equipment[static_cast<size_t>(slot)] = 0;
  AssignWeaponAnimation(id);
  RecomputeBonuses();
  AutoSortEquipment();
  if (previous != 0) AddEquipment(previous);
}

void InventoryC::UnEquip(int id) {
  Player();
  // The worn slot that holds the id decides the kind, so a weapon without a model never takes
  // the armour off instead.
  const bool isWeapon = id != 0 && id == weaponEquip;
  const bool isArmor = !isWeapon && id != 0 && id == armorEquip;
  if (!isWeapon && !isArmor) return;
  if (AddEquipment(id)) return;  // no room in the bag: it stays on
  if (isWeapon) {
    weaponEquip = 0;
    if (auto* attack = Player().GetComponent<AttackTriggerC>()) attack->attackPrefab = fistPrefab;
    HideWeaponMounts();
  } else {
    armorEquip = 0;
  }
  RecomputeBonuses();
}

void InventoryC::RemoveWeaponMesh() { HideWeaponMounts(); }

void InventoryC::AssignWeaponAnimation(int id) {
  const ItemDataC* data = Database();
  if (!data) return;
  PlayerAnimationC* animation = Player().GetComponent<PlayerAnimationC>();
  if (!animation) {
    AssignMecanimAnimation(id);
    return;
  }
  const ItemDataC::Equip& item = data->EquipmentAt(id);
  // The attack controller plays each combo clip on a layer of its own above the movement clips,
  // so the clips need no layer from here.
  if (item.EquipmentType == ItemDataC::Equip::EqType::Weapon && !item.attackCombo.empty() &&
      item.attackCombo.front())
    HandAttackTo(item);
  Replace(animation->idle, item.idleAnimation);
  Replace(animation->run, item.runAnimation);
  Replace(animation->right, item.rightAnimation);
  Replace(animation->left, item.leftAnimation);
  Replace(animation->back, item.backAnimation);
  animation->AnimationSpeedSet();
}

void InventoryC::AssignMecanimAnimation(int id) {
  const ItemDataC* data = Database();
  if (!data) return;
  const ItemDataC::Equip& item = data->EquipmentAt(id);
  if (item.EquipmentType != ItemDataC::Equip::EqType::Weapon) return;
  HandAttackTo(item);
  if (auto* animator = Player().GetComponent<PlayerMecanimAnimationC>())
    animator->SetWeaponType(item.weaponType, item.idleAnimation ? item.idleAnimation->name : "");
}

void InventoryC::HandAttackTo(const ItemDataC::Equip& item) {
  AttackTriggerC* attack = Player().GetComponent<AttackTriggerC>();
  if (!attack) return;
  attack->attackCombo = item.attackCombo;
  attack->WhileAttackSet(static_cast<int>(item.whileAttack));
  attack->attackSpeed = item.attackSpeed;
  attack->atkDelay1 = item.attackDelay;
}

void InventoryC::RecomputeBonuses() {
  StatusC* status = PlayerStatus();
  const ItemDataC* data = Database();
  if (!status || !data) return;
  const ItemDataC::Equip& weaponWorn = data->EquipmentAt(weaponEquip);
  const ItemDataC::Equip& armorWorn = data->EquipmentAt(armorEquip);
  status->addAtk = 0;
  status->addMatk = 0;
  status->weaponAtk = Sum(weaponWorn.attack, armorWorn.attack);
  status->addDef = Sum(weaponWorn.defense, armorWorn.defense);
  status->weaponMatk = Sum(weaponWorn.magicAttack, armorWorn.magicAttack);
  status->addMdef = Sum(weaponWorn.magicDefense, armorWorn.magicDefense);
  status->CalculateStatus();
}

void InventoryC::SwapWeaponModel(const st::Template& model, bool everyMount) {
  for (size_t i = 0; i < weapon.size() && weapon[i]; ++i) {
    st::SceneObject& mount = *weapon[i];
    if (i > 0 && !everyMount) {
      mount.SetActive(false);
      continue;
    }
    st::Transform& at = mount.transform();
    st::SceneObject& clone = engine().Clone(model, at.position(), at.rotation(), at.parent());
    engine().Destroy(mount);
    weapon[i] = &clone;
  }
}

void InventoryC::HideWeaponMounts() {
  for (size_t i = 0; i < weapon.size() && weapon[i]; ++i) weapon[i]->SetActive(false);
}
