/*
 * Opens and closes the shop screen and carries out its trades. The player met in the area is kept
 * in player, where Bag finds the InventoryC; OnOffMenu stops time and frees the cursor while the
 * screen is open. The flags shopItem and itemInven decide whether ShopBuy and ShopSell deal in
 * items or equipment, so they must be right before a trade is made.
 */
#include "game/rpg/ShopC.h"

#include "game/rpg/InventoryC.h"
#include "game/rpg/ItemDataC.h"
#include "game/rpg/ReferencedPart.h"
#include "game/rpg/TalkArea.h"
#include "game/status/Saturate.h"
#include "host/core/Engine.h"

void ShopC::Describe(st::Fields<ShopC>& f) {
  f.Field("itemShopSlot", &ShopC::itemShopSlot)
      .Field("equipmentShopSlot", &ShopC::equipmentShopSlot)
      .Field("button", &ShopC::button)
      .Field("database", &ShopC::database)
      .Field("player", &ShopC::player)
      .Field("menu", &ShopC::menu)
      .Field("shopMain", &ShopC::shopMain)
      .Field("shopItem", &ShopC::shopItem)
      .Field("shopEquip", &ShopC::shopEquip)
      .Field("itemInven", &ShopC::itemInven)
      .Field("equipInven", &ShopC::equipInven)
      .Field("sellwindow", &ShopC::sellwindow)
      .Field("buywindow", &ShopC::buywindow)
      .Field("buyerror", &ShopC::buyerror)
      .Field("buyErrorLog", &ShopC::buyErrorLog)
      .Field("enter", &ShopC::enter)
      .Field("select", &ShopC::select)
      .Field("full", &ShopC::full)
      .Field("num", &ShopC::num)
      .Field("text", &ShopC::text)
      .Field("skin", &ShopC::skin)
      .Operation("OpenShop", &ShopC::OpenShop)
      .Operation("OnOffMenu", &ShopC::OnOffMenu);
}

InventoryC* ShopC::Bag() {
  return ReferencedPart<InventoryC>(*this, player, "player", bagMissingLogged_);
}

const ItemDataC* ShopC::Database() {
  return ReferencedPart<ItemDataC>(*this, database, "database", databaseMissingLogged_);
}

// ---- the area ----

void ShopC::OnTriggerEnter(st::Collider& other) {
  if (!talkarea::IsPlayerBody(other)) return;
  player = &other.object();
  enter = true;
}

void ShopC::OnTriggerExit(st::Collider& other) {
  // The screen stays open until it is closed.
  if (talkarea::IsPlayerBody(other)) enter = false;
}

void ShopC::Update() {
  // The menu test lets the same key close the shop, which has itself set the time scale to 0.
  if (enter && (menu || engine().timeScale() != 0) && talkarea::TakeTalkKey(engine())) OpenShop();
}

void ShopC::OpenShop() {
  shopMain = true;
  OnOffMenu();
}

void ShopC::OnOffMenu() {
  st::Input& input = engine().input();
  if (menu) {
    menu = false;
    // The cursor goes back to how the screen found it.
    input.SetCursorLocked(cursorWasLocked_);
    engine().SetTimeScale(1);
    return;
  }
  // Something else has stopped time. Opening now would mean that closing the shop later sets the
  // time scale to 1 under it.
  if (engine().timeScale() == 0) return;
  buyerror = sellwindow = buywindow = false;
  shopItem = shopEquip = itemInven = equipInven = false;
  menu = true;
  // Read before the unlock below; read after it, the lock to restore would be lost.
  cursorWasLocked_ = input.cursorLocked();
  input.SetCursorLocked(false);
  engine().SetTimeScale(0);
}

// ---- trades ----

void ShopC::ShopBuy(int id, int /*slot*/, int price, int quan) {
  InventoryC* bag = Bag();
  if (!bag) return;
  if (bag->cash < price) {
    engine().log().Write(std::to_string(price));
    buyErrorLog = "Not Enough Cash";
    buyerror = true;
    return;
  }
  // The goods go in before the cash comes out, so a full bag costs the player nothing. The price
  // covers the whole purchase: quan does not multiply it.
  full = shopItem ? bag->AddItem(id, quan) : bag->AddEquipment(id);
  if (full) {
    buyErrorLog = "Inventory Full";
    buyerror = true;
    return;
  }
  bag->cash = Saturate(int64_t{bag->cash} - price);
}

void ShopC::ShopSell(int /*id*/, int slot, int price, int quan) {
  InventoryC* bag = Bag();
  if (!bag) return;
  if (itemInven) {
    // Only what the place holds is sold, and paid for.
    if (slot < 0 || slot >= InventoryC::kItemSlots || quan < 1) return;
    const size_t at = static_cast<size_t>(slot);
    if (bag->itemSlot[at] == 0) return;
    int32_t& stack = bag->itemQuantity[at];
    // Asking for 5 from a stack of 3 sells 3 and empties the place; at 20 each that pays 60.
    if (stack <= quan) quan = stack;
    stack -= quan;
    if (stack <= 0) {
      bag->itemSlot[at] = 0;
      stack = 0;
      bag->AutoSortItem();
    }
  } else {
    if (slot < 0 || slot >= InventoryC::kEquipmentSlots) return;
    const size_t at = static_cast<size_t>(slot);
    if (bag->equipment[at] == 0) return;
    bag->equipment[at] = 0;
    bag->AutoSortEquipment();
    // An equipment place holds a single piece, so the quan passed in must not reach the payment.
    quan = 1;
  }
  // Here the price is for one piece. The product is made in 64 bits and goes through Saturate,
  // since a large stack at a high price could overflow 32.
  bag->AddCash(Saturate(int64_t{quan} * price));
}
