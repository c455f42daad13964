/*
 * Registers the item records with the reflection layer and looks them up by id. An id is a
 * position in its list, so reordering the records changes what stored ids mean. The lookups return
 * a reference for every id, falling back to a shared blank record, so the inventory pages and
 * RecomputeBonuses read fields without a check of their own.
 */
#include "game/rpg/ItemDataC.h"

#include "game/rpg/Tooltip.h"

void ItemDataC::Usable::Describe(st::Fields<Usable>& f) {
  f.Field("itemName", &Usable::itemName)
      .Field("icon", &Usable::icon)
      .Field("model", &Usable::model)
      .Field("description", &Usable::description)
      .Field("price", &Usable::price)
      .Field("hpRecover", &Usable::hpRecover)
      .Field("mpRecover", &Usable::mpRecover)
      .Field("atkPlus", &Usable::atkPlus)
      .Field("defPlus", &Usable::defPlus)
      .Field("matkPlus", &Usable::matkPlus)
      .Field("mdefPlus", &Usable::mdefPlus)
      .Field("unusable", &Usable::unusable)
      .Field("curePoison", &Usable::curePoison);
}

// tooltip_ is not registered in either record, as its text derives from itemName and description.
void ItemDataC::Equip::Describe(st::Fields<Equip>& f) {
  f.Field("itemName", &Equip::itemName)
      .Field("icon", &Equip::icon)
      .Field("model", &Equip::model)
      .Field("assignAllWeapon", &Equip::assignAllWeapon)
      .Field("description", &Equip::description)
      .Field("price", &Equip::price)
      .Field("weaponType", &Equip::weaponType)
      .Field("attack", &Equip::attack)
      .Field("defense", &Equip::defense)
      .Field("magicAttack", &Equip::magicAttack)
      .Field("magicDefense", &Equip::magicDefense)
      .Field("EquipmentType", &Equip::EquipmentType)
      .Field("attackPrefab", &Equip::attackPrefab)
      .Field("attackCombo", &Equip::attackCombo)
      .Field("idleAnimation", &Equip::idleAnimation)
      .Field("runAnimation", &Equip::runAnimation)
      .Field("rightAnimation", &Equip::rightAnimation)
      .Field("leftAnimation", &Equip::leftAnimation)
      .Field("backAnimation", &Equip::backAnimation)
      .Field("jumpAnimation", &Equip::jumpAnimation)
      .Field("whileAttack", &Equip::whileAttack)
      .Field("attackSpeed", &Equip::attackSpeed)
      .Field("attackDelay", &Equip::attackDelay);
}

void ItemDataC::Describe(st::Fields<ItemDataC>& f) {
  f.Field("usableItem", &ItemDataC::usableItem).Field("equipment", &ItemDataC::equipment);
}

const std::string& ItemDataC::Usable::tooltip() const {
  return NameAndDescription(tooltip_, itemName, description);
}

const std::string& ItemDataC::Equip::tooltip() const {
  return NameAndDescription(tooltip_, itemName, description);
}

const ItemDataC::Usable& ItemDataC::UsableAt(int id) const {
  // Ids outside the list (a pick-up or a save naming an item this database lacks) hold nothing.
  static const Usable nothing = [] {
    Usable blank;
    // A new record starts at price 10, which would give a missing item a value.
    blank.price = 0;
    return blank;
  }();
  // With three records, ids 0 to 2 read the list, while 3 or -1 reads the blank.
  return id >= 0 && static_cast<size_t>(id) < usableItem.size() ? usableItem[static_cast<size_t>(id)]
                                                                 : nothing;
}

const ItemDataC::Equip& ItemDataC::EquipmentAt(int id) const {
  static const Equip nothing = [] {
    Equip blank;
    blank.price = 0;
    // The default attack of 5 would otherwise reach weaponAtk through RecomputeBonuses. The blank
    // still reads as a Weapon, so EquipItem asks HasEquipment first.
    blank.attack = 0;
    return blank;
  }();
  // Id 0 reads the list's own first record, so that record must carry no bonuses: RecomputeBonuses
  // adds it for an empty weapon or armour slot.
  return id >= 0 && static_cast<size_t>(id) < equipment.size() ? equipment[static_cast<size_t>(id)]
                                                                : nothing;
}
