/*
 * Keeps the player's two bags, usable items with quantities and single pieces of equipment, in
 * fixed arrays where id 0 marks an empty slot. Additions are checked against the item database
 * first, and removals pack the bag afterwards so that occupied slots stay at the front. The
 * results read in opposite ways: the add methods return true when they refuse, the remove methods
 * when something was taken. Using an item changes the player's StatusC, which is looked up through
 * the player reference.
 */
#include "game/rpg/InventoryC.h"

#include <limits>

#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

namespace {

// Packs the occupied slots (id 1 or more) to the front in their order, the empty ones last; the
// quantities, when given, move with their ids.
template <size_t N>
void PackSlots(std::array<int32_t, N>& ids, std::array<int32_t, N>* quantities) {
  // next is the slot the next occupied one moves to, and never runs ahead of i, so nothing unread
  // is overwritten. Ids 4, 0, 7, 0 become 4, 7, 0, 0.
  size_t next = 0;
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] < 1) continue;
    if (i != next) {
      ids[next] = ids[i];
      ids[i] = 0;
      if (quantities) {
        (*quantities)[next] = (*quantities)[i];
        (*quantities)[i] = 0;
      }
    }
    ++next;
  }
}

// The lowest slot with this id, or -1. Asking for id 0 finds the first empty slot.
template <size_t N>
int FirstHolding(const std::array<int32_t, N>& ids, int id) {
  for (size_t i = 0; i < N; ++i)
    if (ids[i] == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

void InventoryC::Describe(st::Fields<InventoryC>& f) {
  f.Field("menu", &InventoryC::menu)
      .Field("itemMenu", &InventoryC::itemMenu)
      .Field("equipMenu", &InventoryC::equipMenu)
      .Field("itemSlot", &InventoryC::itemSlot)
      .Field("itemQuantity", &InventoryC::itemQuantity)
      .Field("equipment", &InventoryC::equipment)
      .Field("weaponEquip", &InventoryC::weaponEquip)
      .Field("allowWeaponUnequip", &InventoryC::allowWeaponUnequip)
      .Field("armorEquip", &InventoryC::armorEquip)
      .Field("allowArmorUnequip", &InventoryC::allowArmorUnequip)
      .Field("weapon", &InventoryC::weapon)
      .Field("player", &InventoryC::player)
      .Field("database", &InventoryC::database)
      .Field("fistPrefab", &InventoryC::fistPrefab)
      .Field("cash", &InventoryC::cash)
      .Field("skin", &InventoryC::skin)
      .Field("windowRect", &InventoryC::windowRect)
      // Operations of one argument at most, for buttons and scripts; the others are called
      // directly.
      .Operation("AddEquipment", &InventoryC::AddEquipment)
      .Operation("RemoveEquipment", &InventoryC::RemoveEquipment)
      .Operation("FindItemSlot", &InventoryC::FindItemSlot)
      .Operation("FindEquipmentSlot", &InventoryC::FindEquipmentSlot)
      .Operation("UseItem", &InventoryC::UseItem)
      .Operation("UnEquip", &InventoryC::UnEquip)
      .Operation("RemoveWeaponMesh", &InventoryC::RemoveWeaponMesh)
      .Operation("AssignWeaponAnimation", &InventoryC::AssignWeaponAnimation)
      .Operation("AssignMecanimAnimation", &InventoryC::AssignMecanimAnimation)
      .Operation("AutoSortItem", &InventoryC::AutoSortItem)
      .Operation("AutoSortEquipment", &InventoryC::AutoSortEquipment)
      .Operation("AddCash", &InventoryC::AddCash)
      .Operation("OnOffMenu", &InventoryC::OnOffMenu)
      .Operation("ResetPosition", &InventoryC::ResetPosition);
}

void InventoryC::Start() {
  // Called for its side effect: it fills in the player reference when the scene left it unset.
  Player();
  RecomputeBonuses();
}

void InventoryC::Update() {
  const st::Input& input = engine().input();
  if (input.GetKeyDown("i") || input.GetKeyDown("return") || input.GetKeyDown("keypad enter"))
    OnOffMenu();
}

st::SceneObject& InventoryC::Player() {
  // An unset player means the inventory sits on the character itself.
  if (!player) player = &object();
  return *player;
}

StatusC* InventoryC::PlayerStatus() {
  StatusC* status = Player().GetComponent<StatusC>();
  // The flag limits the report to one per component, however often the status is asked for. player
  // is set by then, as Player() has just run.
  if (!status && !statusMissingLogged_) {
    statusMissingLogged_ = true;
    engine().log().Write("InventoryC on " + object().path() + ": the player " + player->path() +
                         " has no StatusC for the items and equipment to change");
  }
  return status;
}

const ItemDataC* InventoryC::Database() {
  const ItemDataC* data = database ? database->GetComponent<ItemDataC>() : nullptr;
  if (!data && !databaseMissingLogged_) {
    databaseMissingLogged_ = true;
    engine().log().Write("InventoryC on " + object().path() +
                         ": please assign database, an object with the ItemDataC");
  }
  return data;
}

// ---- the item bag ----

bool InventoryC::AddItem(int id, int quan) {
  const ItemDataC* data = Database();
  if (!data) return true;
  // An unknown id or a quantity below 1 is refused before any slot is touched.
  if (!data->HasUsable(id) || quan < 1) {
    engine().log().Write("InventoryC on " + object().path() + ": cannot add " +
                         std::to_string(quan) + " of item " + std::to_string(id));
    return true;
  }
  // The item's own stack wherever it lies, so a bag out of order never gets a second stack.
  int slot = FirstHolding(itemSlot, id);
  if (slot >= 0) {
    // Added in 64 bits, as a stack of 2147483647 plus 1 would overflow 32. Such a stack is refused
    // whole, not filled up in part.
    const int64_t total = int64_t{itemQuantity[static_cast<size_t>(slot)]} + quan;
    if (total > std::numeric_limits<int32_t>::max()) {
      engine().log().Write("Full");
      return true;
    }
    itemQuantity[static_cast<size_t>(slot)] = static_cast<int32_t>(total);
    return false;
  }
  // A new stack is needed only when the item has none, so a bag with no empty slot still accepts
  // more of what it holds.
  slot = FirstHolding(itemSlot, 0);
  if (slot < 0) {
    engine().log().Write("Full");
    return true;
  }
  itemSlot[static_cast<size_t>(slot)] = id;
  itemQuantity[static_cast<size_t>(slot)] = quan;
  return false;
}

bool InventoryC::RemoveItem(int id, int amount) {
  // Id 0 would match an empty slot.
  if (id < 1) return false;
  const int slot = FindItemSlot(id);
  if (slot >= kItemSlots) return false;
  int32_t& quantity = itemQuantity[static_cast<size_t>(slot)];
  // Taking more than the stack holds (or a negative amount) would report a removal that did
  // not happen: nothing is taken.
  const bool taken = quantity >= 1 && amount >= 1 && amount <= quantity;
  // From a stack of 5, taking 5 leaves 0 and frees the slot below; asking for 7 takes nothing and
  // returns false.
  if (taken) quantity -= amount;
  // Also clears a stack that was already below 1, in which case the slot goes but the result is
  // still false.
  if (quantity < 1) {
    itemSlot[static_cast<size_t>(slot)] = 0;
    quantity = 0;
    AutoSortItem();
  }
  return taken;
}

// type 0 looks in the item bag and compares the stack with qty; type 1 looks for one piece of
// equipment and ignores qty. Other types are never owned.
bool InventoryC::CheckItem(int id, int type, int qty) {
  if (id < 1) return false;
  if (type == 0) {
    const int slot = FirstHolding(itemSlot, id);
    return slot >= 0 && itemQuantity[static_cast<size_t>(slot)] >= qty;
  }
  if (type == 1) return FirstHolding(equipment, id) >= 0;
  return false;
}

int InventoryC::FindItemSlot(int id) {
  const int slot = FirstHolding(itemSlot, id);
  if (slot >= 0) return slot;
  engine().log().Write("No Item");
  // An absent item gives an index beyond the last slot rather than -1, so callers test against
  // kItemSlots before indexing.
  return kItemSlots + kAbsent;
}

void InventoryC::AutoSortItem() { PackSlots(itemSlot, &itemQuantity); }

// Applies the item's effects only; it takes nothing from the stack, so the count has to be lowered
// separately with RemoveItem.
void InventoryC::UseItem(int id) {
  StatusC* status = PlayerStatus();
  const ItemDataC* data = Database();
  if (!status || !data) return;
  const ItemDataC::Usable& item = data->UsableAt(id);
  status->Heal(item.hpRecover, item.mpRecover);
  if (item.curePoison) status->CurePoison();
  // The sums are formed in 64 bits so they cannot overflow before Saturate brings them back to the
  // field's range.
  status->atk = Saturate(int64_t{status->atk} + item.atkPlus);
  status->def = Saturate(int64_t{status->def} + item.defPlus);
  status->matk = Saturate(int64_t{status->matk} + item.matkPlus);
  status->mdef = Saturate(int64_t{status->mdef} + item.mdefPlus);
  // The totals an attack reads follow a raised base at once, not at the next equip.
  if (item.atkPlus != 0 || item.matkPlus != 0) status->CalculateStatus();
  AutoSortItem();
}

// A negative amount takes cash away; nothing here stops the balance from going below zero.
void InventoryC::AddCash(int amount) { cash = Saturate(int64_t{cash} + amount); }

// ---- the equipment bag ----

bool InventoryC::AddEquipment(int id) {
  const ItemDataC* data = Database();
  if (!data) return true;
  if (!data->HasEquipment(id)) {
    engine().log().Write("InventoryC on " + object().path() + ": cannot add equipment " +
                         std::to_string(id));
    return true;
  }
  const int slot = FirstEmptyEquipmentSlot();
  if (slot < 0) {
    engine().log().Write("Full");
    return true;
  }
  equipment[static_cast<size_t>(slot)] = id;
  return false;
}

bool InventoryC::RemoveEquipment(int id) {
  if (id < 1) return false;
  const int slot = FindEquipmentSlot(id);
  if (slot >= kEquipmentSlots) return false;
  // Clears one piece only, the first found; others with the same id stay.
  equipment[static_cast<size_t>(slot)] = 0;
  AutoSortEquipment();
  return true;
}

int InventoryC::FindEquipmentSlot(int id) {
  const int slot = FirstHolding(equipment, id);
  if (slot >= 0) return slot;
  engine().log().Write("No Item");
  return kEquipmentSlots + kAbsent;
}

int InventoryC::FirstEmptyEquipmentSlot() const { return FirstHolding(equipment, 0); }

void InventoryC::AutoSortEquipment() {
  // Equipment has no quantities. The null pointer is cast because the template cannot deduce N
  // from a bare nullptr.
  PackSlots(equipment, static_cast<std::array<int32_t, kEquipmentSlots>*>(nullptr));
}
