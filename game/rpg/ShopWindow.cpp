// The shop screen: the Buy / Sell choice, the lists on sale, the player's bags to sell from, the
// buy and sell dialogs with their quantity, and the error dialog.
#include <charconv>

#include "game/rpg/InventoryC.h"
#include "game/rpg/ItemDataC.h"
#include "game/rpg/ShopC.h"
#include "game/rpg/TalkArea.h"
#include "game/status/Saturate.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

// The grids of places and bag slots: four a row, 60 pixels apart, from (290, top).
st::Rect GridPlace(int k, float top) {
  // `k % 4` gives the column and the integer division `k / 4` the row: place 5 with top 255 lands
  // at x 350, y 315.
  return {290.0f + 60 * (k % 4), top + 60.0f * (k / 4), 50, 50};
}

// A place's icon, and its name and description under the pointer; an empty place offers none.
template <typename Record>
st::GuiContent SlotContent(const Record& record, int id) {
  return {record.icon.get(), id > 0 ? std::string_view(record.tooltip()) : std::string_view()};
}

}  // namespace

// The flags alone decide what is drawn, and several are tested after the code that can set them. A
// Buy or Sell click in the choice therefore brings up its page in the same pass, and a click on a
// place brings up its dialog. Moving a test above its setter would delay that by a pass.
void ShopC::OnGUI() {
  if (!player) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  const float w = static_cast<float>(gui.screenWidth() / 2);
  if (enter && !menu && talkarea::PromptButton(engine(), talkarea::PromptRect(gui), button.get()))
    OpenShop();
  // Everything below belongs to the open screen; the pages' flags outlive a closing.
  if (!menu) return;
  const ItemDataC* data = Database();
  const InventoryC* bag = Bag();
  // Without the database or the bag the open screen draws nothing, which is why the pages below
  // can take both by reference.
  if (!data || !bag) return;
  if (shopMain) BuySellChoice(gui, w);
  if ((itemInven || equipInven) && !sellwindow) SellBag(gui, *data, *bag);
  if (sellwindow) SellDialog(gui, w, *data, *bag);
  // The bag and the list give way to their own dialog, so no click on them can change `select` or
  // the chosen page while the dialog is using it.
  if ((shopItem || shopEquip) && !buywindow && !buyerror) SaleList(gui, *data);
  if (buywindow) BuyDialog(gui, w, *data);
  if (buyerror) ErrorDialog(gui, w);
}

void ShopC::BuySellChoice(st::Gui& gui, float w) {
  gui.Box({w - 140, 240, 280, 120}, "Shop");
  // Either answer opens the item page first; the equipment page is reached from there through
  // PageButtons.
  if (gui.Button({w - 100, 305, 80, 30}, "Buy")) {
    shopMain = false;
    shopItem = true;
  }
  if (gui.Button({w + 35, 305, 80, 30}, "Sell")) {
    itemInven = true;
    shopMain = false;
  }
  if (gui.Button({w + 90, 245, 30, 30}, "X")) OnOffMenu();
}

// The flags come in by reference so that the same two buttons serve selling (itemInven,
// equipInven) and buying (shopItem, shopEquip). A click sets one and clears the other. The pages
// and dialogs test the item flag and take false to mean equipment, so the two must stay opposite.
void ShopC::PageButtons(st::Gui& gui, float height, float equipTop, bool& item, bool& equip) {
  if (gui.Button({210, 245, 50, height}, "Item")) {
    item = true;
    equip = false;
  }
  if (gui.Button({210, equipTop, 50, height}, "Equip")) {
    item = false;
    equip = true;
  }
}

void ShopC::Cash(st::Gui& gui, st::Rect at, const InventoryC& bag) {
  gui.Label(at, number_("$ ", bag.cash));
}

void ShopC::SellBag(st::Gui& gui, const ItemDataC& data, const InventoryC& bag) {
  gui.Box({260, 140, 280, 385}, itemInven ? "Items" : "Equipment");
  if (gui.Button({490, 142, 30, 30}, "X")) {
    OnOffMenu();
    return;
  }
  if (itemInven) {
    for (int k = 0; k < InventoryC::kItemSlots; ++k) {
      const int id = bag.itemSlot[static_cast<size_t>(k)];
      // An empty slot is a button too. Clicking it sets sellwindow, and SellDialog then finds id 0
      // and closes again without drawing anything.
      if (gui.Button(GridPlace(k, 255), SlotContent(data.UsableAt(id), id))) {
        select = k;
        sellwindow = true;
      }
      // The count sits 40 pixels right and 35 down from the slot's corner: slot 5 starts at (350,
      // 315), its count at (390, 350).
      const int quantity = bag.itemQuantity[static_cast<size_t>(k)];
      if (quantity > 0)
        gui.Label({330.0f + 60 * (k % 4), 290.0f + 60 * (k / 4), 20, 20}, number_(quantity));
    }
  } else {
    for (int k = 0; k < InventoryC::kEquipmentSlots; ++k) {
      const int id = bag.equipment[static_cast<size_t>(k)];
      if (gui.Button(GridPlace(k, 375), SlotContent(data.EquipmentAt(id), id))) {
        select = k;
        sellwindow = true;
      }
    }
  }
  gui.Box({280, 170, 240, 60}, gui.tooltip());
  Cash(gui, {280, 495, 150, 50}, bag);
  // This comes last so that a click switches pages only after the pass is done with the flags;
  // otherwise the title of one bag could stand over the slots of the other.
  PageButtons(gui, 100, 365, itemInven, equipInven);
}

void ShopC::SaleList(st::Gui& gui, const ItemDataC& data) {
  gui.Box({260, 140, 280, 285}, "Shop");
  if (const InventoryC* bag = Bag()) Cash(gui, {280, 395, 150, 50}, *bag);
  if (gui.Button({490, 142, 30, 30}, "X")) {
    OnOffMenu();
    return;
  }
  // shopItem picks the list here, the record lookup below and the list BuyDialog reads. All three
  // must follow the same flag, or an id would be looked up among the wrong kind of record.
  const std::array<int32_t, kPlaces>& onSale = shopItem ? itemShopSlot : equipmentShopSlot;
  for (int k = 0; k < kPlaces; ++k) {
    const int id = onSale[static_cast<size_t>(k)];
    const st::GuiContent place = shopItem ? SlotContent(data.UsableAt(id), id)
                                          : SlotContent(data.EquipmentAt(id), id);
    if (gui.Button(GridPlace(k, 255), place)) {
      select = k;
      buywindow = true;
    }
  }
  gui.Box({280, 170, 240, 60}, gui.tooltip());
  PageButtons(gui, 75, 320, shopItem, shopEquip);
}

void ShopC::QuantityField(st::Gui& gui, float w) {
  gui.Label({w - 65, 250, 60, 20}, "Quantity");
  text = gui.TextField({w + 5, 250, 50, 20}, text, 2);
  // An emptied field counts as 0, which the dialogs' `num >= 1` test turns down, so the player can
  // clear the field and type anew without trading the old quantity.
  if (text.empty()) {
    num = 0;
    return;
  }
  int32_t typed = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, typed);
  // Only text that is a number to its last character changes num: "12" gives 12, while "1x" stops
  // early and leaves the earlier value.
  if (error == std::errc() && stop == end) num = typed;
}

void ShopC::SellDialog(st::Gui& gui, float w, const ItemDataC& data, const InventoryC& bag) {
  const bool items = itemInven;
  const int places = items ? InventoryC::kItemSlots : InventoryC::kEquipmentSlots;
  // `select` is shared by both bags and both sale lists, so it is checked against the length of
  // the list in use before indexing. Out of range reads as id 0, which closes the dialog.
  const int id = select >= 0 && select < places
                     ? (items ? bag.itemSlot[static_cast<size_t>(select)]
                              : bag.equipment[static_cast<size_t>(select)])
                     : 0;
  if (id == 0) {
    sellwindow = false;
    return;
  }
  // Integer division drops the odd half: a price of 25 sells for 12. This is the price of one
  // piece, and ShopSell takes it as such whatever the quantity.
  const int half = (items ? data.UsableAt(id).price : data.EquipmentAt(id).price) / 2;
  gui.Box({w - 140, 230, 280, 120}, number_("Price ", half));
  if (items) QuantityField(gui, w);
  if (gui.Button({w - 100, 285, 80, 30}, "Sell")) {
    // Equipment goes one piece at a time and ignores num. Items need a quantity of at least 1;
    // below that nothing is sold, but the dialog still closes.
    if (!items) ShopSell(id, select, half, 1);
    else if (num >= 1) ShopSell(id, select, half, num);
    sellwindow = false;
  }
  if (gui.Button({w + 35, 285, 80, 30}, "Cancel")) sellwindow = false;
}

void ShopC::BuyDialog(st::Gui& gui, float w, const ItemDataC& data) {
  const bool items = shopItem;
  const int id = select >= 0 && select < kPlaces
                     ? (items ? itemShopSlot[static_cast<size_t>(select)]
                              : equipmentShopSlot[static_cast<size_t>(select)])
                     : 0;
  if (id == 0) {
    buywindow = false;
    return;
  }
  const int price = items ? data.UsableAt(id).price : data.EquipmentAt(id).price;
  gui.Box({w - 140, 230, 280, 120}, number_("Price ", price));
  if (items) QuantityField(gui, w);
  // ShopBuy takes the price of the whole order, unlike ShopSell: three items at 50 pass 150. num
  // is widened to 64 bits before the multiplication so the product cannot overflow on its way to
  // Saturate.
  if (gui.Button({w - 100, 285, 80, 30}, "Buy")) {
    // The total is held to the 32-bit range, so a large order reads as too dear, not as cheap.
    if (!items) ShopBuy(id, select, price, 1);
    else if (num >= 1) ShopBuy(id, select, Saturate(int64_t{num} * price), num);
    buywindow = false;
  }
  if (gui.Button({w + 35, 285, 80, 30}, "Cancel")) buywindow = false;
}

void ShopC::ErrorDialog(st::Gui& gui, float w) {
  gui.Box({w - 140, 230, 280, 120}, buyErrorLog);
  // While buyerror is set OnGUI keeps the sale list hidden; clearing it lets the list return on
  // the next pass.
  if (gui.Button({w - 40, 285, 80, 30}, "OK")) buyerror = false;
}
