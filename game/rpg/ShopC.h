// ShopC: a shop keeper's talk area. Standing in it, the player presses "e" (or taps the prompt,
// or a button calls OpenShop) and a shop screen opens over the frozen game: buy from the
// keeper's lists of usable items and equipment, or sell from the player's own bags at half
// price. Trades go through the player's InventoryC and its cash.
//
// The trades and the area live in ShopC.cpp, the screen in ShopWindow.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/rpg/NumberText.h"
#include "host/core/Math.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class InventoryC;
class ItemDataC;

namespace st {
class Collider;
class Gui;
}  // namespace st

class ShopC : public st::Component {
 public:
  ST_COMPONENT(ShopC)
  static void Describe(st::Fields<ShopC>& f);

  static constexpr int kPlaces = 8;

  std::array<int32_t, kPlaces> itemShopSlot{};       // usable item ids on sale; 0 an empty place
  std::array<int32_t, kPlaces> equipmentShopSlot{};  // equipment ids on sale
  st::Asset<st::Texture> button;      // the prompt while the player is in the area
  st::Ref<st::SceneObject> database;  // carries the ItemDataC
  st::Ref<st::SceneObject> player;    // who entered the area
  bool menu = false;                  // the shop screen is open
  bool shopMain = false;              // the Buy / Sell choice
  bool shopItem = false;              // the usable items on sale
  bool shopEquip = false;             // the equipment on sale
  bool itemInven = false;             // the player's item bag, to sell from
  bool equipInven = false;            // the player's equipment bag
  bool sellwindow = false;
  bool buywindow = false;
  bool buyerror = false;
  std::string buyErrorLog = "Not Enough Cash";
  bool enter = false;  // the player is in the area
  int32_t select = 0;  // the list or bag place chosen to buy or sell
  bool full = false;   // the last purchase did not fit the bag
  int32_t num = 1;     // the quantity typed in the dialog
  std::string text = "1";
  st::GuiSkin skin;  // the look of the screen

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(st::Collider& other) override;
  void OnTriggerExit(st::Collider& other) override;

  void OpenShop();
  void OnOffMenu();
  // Buys `quan` of item `id` for `price` in all.
  void ShopBuy(int id, int slot, int price, int quan);
  // Sells `quan` from bag place `slot` at `price` each.
  void ShopSell(int id, int slot, int price, int quan);

 private:
  InventoryC* Bag();
  const ItemDataC* Database();
  void BuySellChoice(st::Gui& gui, float w);
  void SaleList(st::Gui& gui, const ItemDataC& data);
  void SellBag(st::Gui& gui, const ItemDataC& data, const InventoryC& bag);
  void PageButtons(st::Gui& gui, float height, float equipTop, bool& item, bool& equip);
  void Cash(st::Gui& gui, st::Rect at, const InventoryC& bag);
  void SellDialog(st::Gui& gui, float w, const ItemDataC& data, const InventoryC& bag);
  void BuyDialog(st::Gui& gui, float w, const ItemDataC& data);
  void ErrorDialog(st::Gui& gui, float w);
  void QuantityField(st::Gui& gui, float w);

  bool bagMissingLogged_ = false;
  bool databaseMissingLogged_ = false;
  bool cursorWasLocked_ = false;  // the cursor's lock when the screen opened
  NumberText number_;
};
