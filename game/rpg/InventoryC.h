// InventoryC: the player's possessions: a bag of 16 usable-item slots with quantities, a bag of 8
// equipment slots, the worn weapon and armour, and the cash. It adds, finds, checks and removes
// items for pick-ups, the shop, crafting and quests; applies a used item to the character's
// statistics; equips and unequips, which sets the equipment bonuses of StatusC, swaps the weapon
// model in the character's hands and hands the weapon's attack data to the attack controller
// and the creature animation. It draws the inventory window with an items page and an equipment
// page.
//
// The bags and the item use live in InventoryC.cpp, equipping in InventoryEquip.cpp and the
// window in InventoryWindow.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/rpg/ItemDataC.h"
#include "game/rpg/NumberText.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"

class StatusC;

class InventoryC : public st::Component {
 public:
  ST_COMPONENT(InventoryC)
  static void Describe(st::Fields<InventoryC>& f);

  static constexpr int kItemSlots = 16;
  static constexpr int kEquipmentSlots = 8;
  // Returned by the slot searches when the bag does not hold the id: past the end of the bag.
  static constexpr int kAbsent = 50;
  static constexpr st::Rect kHomeRect = {260, 140, 280, 385};

  bool menu = false;  // the window is open
  bool itemMenu = true;
  bool equipMenu = false;
  std::array<int32_t, kItemSlots> itemSlot{};      // usable item ids; 0 is an empty slot
  std::array<int32_t, kItemSlots> itemQuantity{};  // how many of the item in the same slot
  std::array<int32_t, kEquipmentSlots> equipment{};
  int32_t weaponEquip = 0;  // the worn weapon's id; 0 for none
  bool allowWeaponUnequip = false;
  int32_t armorEquip = 0;
  bool allowArmorUnequip = true;
  // Objects in the character's hands that show the weapon; replaced by clones of its model.
  std::vector<st::Ref<st::SceneObject>> weapon = std::vector<st::Ref<st::SceneObject>>(1);
  st::Ref<st::SceneObject> player;    // whose statistics and attack change; own object if unset
  st::Ref<st::SceneObject> database;  // carries the ItemDataC
  st::Template fistPrefab;            // the bare-hand hit object, given back on unequipping
  int32_t cash = 500;
  st::GuiSkin skin;
  st::Rect windowRect = kHomeRect;  // GUI pixels

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Each returns true when nothing was added: the bag is full (logged "Full"), or the id or
  // amount is one the bag cannot hold.
  bool AddItem(int id, int quan);
  bool AddEquipment(int id);
  // True when `amount` was taken; nothing is taken when the bag holds fewer.
  bool RemoveItem(int id, int amount);
  bool RemoveEquipment(int id);
  // type 0: a stack of `id` of at least `qty`; type 1: `id` in the equipment bag.
  bool CheckItem(int id, int type, int qty);
  // The first slot holding `id`, or the bag's length + kAbsent (logged "No Item").
  int FindItemSlot(int id);
  int FindEquipmentSlot(int id);
  // Applies item `id` to the player; the caller takes it out of the bag.
  void UseItem(int id);
  // Wears equipment `id`, taking it out of equipment slot `slot` when that is a slot of the bag
  // (loading a game passes a slot outside the bag); the item worn before goes back to the bag.
  void EquipItem(int id, int slot);
  void UnEquip(int id);
  void RemoveWeaponMesh();
  void AssignWeaponAnimation(int id);
  void AssignMecanimAnimation(int id);
  void AutoSortItem();
  void AutoSortEquipment();
  // Cash gained, held to the 32-bit range.
  void AddCash(int amount);
  // The worn weapon's and armour's bonuses into the player's StatusC, again after what is worn
  // was set from outside (a loaded game).
  void RecomputeBonuses();

  void OnOffMenu();
  void ResetPosition();
  void ItemWindow(int windowID);

 private:
  st::SceneObject& Player();
  StatusC* PlayerStatus();
  const ItemDataC* Database();
  // The weapon's combo, movement and timing to the attack controller.
  void HandAttackTo(const ItemDataC::Equip& item);
  void SwapWeaponModel(const st::Template& model, bool everyMount);
  void HideWeaponMounts();
  int FirstEmptyEquipmentSlot() const;
  void ClickItemSlot(int slot);
  void ItemsPage(const ItemDataC& data);
  void EquipmentPage(const ItemDataC& data);

  bool databaseMissingLogged_ = false;
  bool statusMissingLogged_ = false;
  NumberText number_;
};
