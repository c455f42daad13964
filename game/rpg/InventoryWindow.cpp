// The inventory window: the items page, the equipment page, the page buttons beside the window,
// the cash and the tooltip of what lies under the pointer.
#include "game/rpg/InventoryC.h"
#include "game/rpg/PausingWindow.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

// The slot grids: four slots a row, 60 pixels apart.
st::Rect GridSlot(int k, float top) {
  return {30.0f + 60 * (k % 4), top + 60.0f * (k / 4), 50, 50};
}

}  // namespace

void InventoryC::OnOffMenu() {
  menu = pausingwindow::Toggle(engine(), menu);
  if (menu) ResetPosition();
  engine().input().SetCursorLocked(false);
}

void InventoryC::ResetPosition() {
  if (pausingwindow::LostOffScreen(windowRect, engine().screenSize())) windowRect = kHomeRect;
}

void InventoryC::OnGUI() {
  if (!menu) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  if (itemMenu || equipMenu)
    windowRect = gui.Window(1, windowRect, [this](int id) { ItemWindow(id); },
                            itemMenu ? "Items" : "Equipment");
  if (gui.Button({windowRect.x - 50, windowRect.y + 105, 50, 100}, "Item")) {
    itemMenu = true;
    equipMenu = false;
  }
  if (gui.Button({windowRect.x - 50, windowRect.y + 225, 50, 100}, "Equip")) {
    itemMenu = false;
    equipMenu = true;
  }
}

void InventoryC::ItemWindow(int /*windowID*/) {
  st::Gui& gui = engine().gui();
  if (gui.Button({250, 2, 30, 30}, "X")) OnOffMenu();
  if (const ItemDataC* data = Database()) {
    if (itemMenu) ItemsPage(*data);
    else EquipmentPage(*data);
  }
  gui.Label({20, 355, 150, 50}, number_("$ ", cash));
  gui.Box({20, 30, 240, 60}, gui.tooltip());
  gui.DragWindow({0, 0, 10000, 10000});
}

void InventoryC::ItemsPage(const ItemDataC& data) {
  st::Gui& gui = engine().gui();
  for (int k = 0; k < kItemSlots; ++k) {
    const int id = itemSlot[static_cast<size_t>(k)];
    const ItemDataC::Usable& item = data.UsableAt(id);
    // An empty slot offers no tooltip.
    const st::GuiContent content(item.icon.get(), id > 0 ? item.tooltip() : std::string_view{});
    if (gui.Button(GridSlot(k, 115), content)) ClickItemSlot(k);
    const int quantity = itemQuantity[static_cast<size_t>(k)];
    if (quantity > 0)
      gui.Label({70.0f + 60 * (k % 4), 150.0f + 60 * (k / 4), 20, 20}, number_(quantity));
  }
}

void InventoryC::ClickItemSlot(int slot) {
  const int id = itemSlot[static_cast<size_t>(slot)];
  const ItemDataC* data = Database();
  if (id < 1 || !data || data->UsableAt(id).unusable) return;
  // One is taken out of this slot before the item acts: using it packs the bag, after which
  // the slot may hold another item.
  int32_t& quantity = itemQuantity[static_cast<size_t>(slot)];
  if (quantity > 0) --quantity;
  if (quantity < 1) {
    itemSlot[static_cast<size_t>(slot)] = 0;
    quantity = 0;
    AutoSortItem();
  }
  UseItem(id);
}

void InventoryC::EquipmentPage(const ItemDataC& data) {
  st::Gui& gui = engine().gui();
  auto wornButton = [&](st::Rect rect, int id) {
    const ItemDataC::Equip& item = data.EquipmentAt(id);
    return gui.Button(rect, {item.icon.get(), id > 0 ? item.tooltip() : std::string_view{}});
  };
  gui.Label({20, 130, 150, 50}, "Weapon");
  if (wornButton({100, 115, 50, 50}, weaponEquip) && allowWeaponUnequip && weaponEquip != 0)
    UnEquip(weaponEquip);
  gui.Label({20, 190, 150, 50}, "Armor");
  if (wornButton({100, 175, 50, 50}, armorEquip) && allowArmorUnequip && armorEquip != 0)
    UnEquip(armorEquip);
  for (int k = 0; k < kEquipmentSlots; ++k) {
    const int id = equipment[static_cast<size_t>(k)];
    if (wornButton(GridSlot(k, 235), id)) EquipItem(id, k);
  }
}
