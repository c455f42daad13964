// ItemDataC: the item database: usable items and equipment (weapons and armour), each addressed
// by its position in its list; id 0 of both lists is the blank record that means "nothing".
// ItType names which of the two lists an id of a pick-up or a recipe belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

enum class ItType { Usable, Equipment };

class ItemDataC : public st::Component {
 public:
  ST_COMPONENT(ItemDataC)
  static void Describe(st::Fields<ItemDataC>& f);

  class Usable {
   public:
    static constexpr std::string_view kTypeName = "ItemDataC.Usable";
    static void Describe(st::Fields<Usable>& f);

    std::string itemName;
    st::Asset<st::Texture> icon;  // its button in the inventory, shop and crafting windows
    st::Template model;           // its world model
    std::string description;
    int32_t price = 10;
    int32_t hpRecover = 0;
    int32_t mpRecover = 0;
    int32_t atkPlus = 0;  // added for good to the user's base values
    int32_t defPlus = 0;
    int32_t matkPlus = 0;
    int32_t mdefPlus = 0;
    bool unusable = false;  // materials and quest items cannot be used from the bag
    bool curePoison = false;  // an antidote: a running poison ends

    // The name, a blank line and the description, as its tooltip shows them.
    const std::string& tooltip() const;

   private:
    mutable std::string tooltip_;
  };

  class Equip {
   public:
    static constexpr std::string_view kTypeName = "ItemDataC.Equip";
    static void Describe(st::Fields<Equip>& f);

    enum class EqType { Weapon, Armor };
    enum class whileAtk { MeleeFwd, Immobile, WalkFree };

    std::string itemName;
    st::Asset<st::Texture> icon;
    st::Template model;  // the weapon model cloned onto the wearer's weapon mounts
    bool assignAllWeapon = true;  // false: the model takes the first mount, the others hide
    std::string description;
    int32_t price = 10;
    int32_t weaponType = 0;  // handed to the parameter-driven animator
    int32_t attack = 5;
    int32_t defense = 0;
    int32_t magicAttack = 0;
    int32_t magicDefense = 0;
    EqType EquipmentType = EqType::Weapon;
    st::Template attackPrefab;  // the hit object of the weapon's normal attack
    std::vector<st::Asset<st::AnimationClip>> attackCombo =
        std::vector<st::Asset<st::AnimationClip>>(3);
    st::Asset<st::AnimationClip> idleAnimation;
    st::Asset<st::AnimationClip> runAnimation;
    st::Asset<st::AnimationClip> rightAnimation;
    st::Asset<st::AnimationClip> leftAnimation;
    st::Asset<st::AnimationClip> backAnimation;
    st::Asset<st::AnimationClip> jumpAnimation;
    whileAtk whileAttack = whileAtk::MeleeFwd;
    float attackSpeed = 0.18f;  // seconds of lock after each combo hit
    float attackDelay = 0.12f;  // seconds from a hit's clip to its hit box

    const std::string& tooltip() const;

   private:
    mutable std::string tooltip_;
  };

  std::vector<Usable> usableItem = std::vector<Usable>(3);
  std::vector<Equip> equipment = std::vector<Equip>(3);

  bool HasUsable(int id) const { return id > 0 && static_cast<size_t>(id) < usableItem.size(); }
  bool HasEquipment(int id) const { return id > 0 && static_cast<size_t>(id) < equipment.size(); }
  // The record of an id; an id the list does not hold reads as a record of nothing (no name, no
  // picture, no effect, no bonus).
  const Usable& UsableAt(int id) const;
  const Equip& EquipmentAt(int id) const;
};

namespace st {
template <>
struct EnumNames<ItType> {
  static constexpr std::array<std::string_view, 2> names{"Usable", "Equipment"};
};
template <>
struct EnumNames<ItemDataC::Equip::EqType> {
  static constexpr std::array<std::string_view, 2> names{"Weapon", "Armor"};
};
template <>
struct EnumNames<ItemDataC::Equip::whileAtk> {
  static constexpr std::array<std::string_view, 3> names{"MeleeFwd", "Immobile", "WalkFree"};
};
}  // namespace st
