// CraftingC: a crafting station's talk area. It offers some of the recipes of CraftingDataC;
// standing in it, the player presses "e" (or taps the prompt) and a crafting screen opens over
// the frozen game: the list of recipes, and for the chosen one its ingredients with how many it
// needs and how many the player owns, and "Craft", which takes the ingredients from the
// player's InventoryC and gives the product.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rpg/CraftingDataC.h"
#include "game/rpg/NumberText.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class InventoryC;
class ItemDataC;

namespace st {
class Collider;
class Gui;
}  // namespace st

class CraftingC : public st::Component {
 public:
  ST_COMPONENT(CraftingC)
  static void Describe(st::Fields<CraftingC>& f);

  static constexpr int kListRows = 9;
  static constexpr int kShownIngredients = 5;

  std::vector<int32_t> craftingListId = std::vector<int32_t>(3);  // recipes offered here
  std::vector<CraftData> craftingData;  // the offered recipes, built when first active
  st::Ref<st::SceneObject> itemDatabase;      // carries the ItemDataC
  st::Ref<st::SceneObject> craftingDatabase;  // carries the CraftingDataC
  st::Ref<st::SceneObject> player;            // the object tagged "Player" when unset
  st::GuiSkin uiSkin;
  st::Asset<st::Texture> button;  // the prompt while the player is in the area
  st::Ref<ItemDataC> itemdb;
  st::Ref<CraftingDataC> craftdb;
  int32_t uiPage = 0;     // 0 closed, 1 the recipe list, 2 a recipe
  int32_t page = 0;       // the first recipe listed
  int32_t selection = 0;  // the recipe shown
  std::string showError;  // the recipe page's message line
  bool enter = false;     // the player is in the area
  int32_t itemQty1 = 0;   // how many of ingredients 1 to 5 the player owns
  int32_t itemQty2 = 0;
  int32_t itemQty3 = 0;
  int32_t itemQty4 = 0;
  int32_t itemQty5 = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(st::Collider& other) override;
  void OnTriggerExit(st::Collider& other) override;

  void GetCraftingData();
  void OnOffMenu();
  void ShowItemQuantity();
  bool CheckIngredients();
  void AddandRemoveItem();

 private:
  InventoryC* Bag();
  const CraftData* Selected() const;
  int32_t& OwnedQuantity(int n);  // itemQty1 to itemQty5, n from 0
  void RecipeList(st::Gui& gui, float w);
  void RecipePage(st::Gui& gui, float w, const CraftData& recipe);
  std::string_view InParentheses(int32_t value);

  bool bagMissingLogged_ = false;
  NumberText number_;
  std::array<char, 16> parentheses_{};
};
