/*
 * Runs a crafting station from trigger volume to finished product. Start resolves the two
 * databases and copies the offered recipes into craftingData, and selection is an index into that
 * copy. The talk key or the prompt button toggles the screen through OnOffMenu, and uiPage then
 * decides what OnGUI draws. Picking a recipe refreshes the owned counts. "Craft" runs
 * CheckIngredients first and AddandRemoveItem only if it passes, since the second does not check
 * the ingredients again.
 */
#include "game/rpg/CraftingC.h"

#include <charconv>

#include "game/rpg/InventoryC.h"
#include "game/rpg/ItemDataC.h"
#include "game/rpg/ReferencedPart.h"
#include "game/rpg/TalkArea.h"
#include "game/status/Saturate.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

void CraftingC::Describe(st::Fields<CraftingC>& f) {
  f.Field("craftingListId", &CraftingC::craftingListId)
      .Field("craftingData", &CraftingC::craftingData)
      .Field("itemDatabase", &CraftingC::itemDatabase)
      .Field("craftingDatabase", &CraftingC::craftingDatabase)
      .Field("player", &CraftingC::player)
      .Field("uiSkin", &CraftingC::uiSkin)
      .Field("button", &CraftingC::button)
      .Field("itemdb", &CraftingC::itemdb)
      .Field("craftdb", &CraftingC::craftdb)
      .Field("uiPage", &CraftingC::uiPage)
      .Field("page", &CraftingC::page)
      .Field("selection", &CraftingC::selection)
      .Field("showError", &CraftingC::showError)
      .Field("enter", &CraftingC::enter)
      .Field("itemQty1", &CraftingC::itemQty1)
      .Field("itemQty2", &CraftingC::itemQty2)
      .Field("itemQty3", &CraftingC::itemQty3)
      .Field("itemQty4", &CraftingC::itemQty4)
      .Field("itemQty5", &CraftingC::itemQty5)
      .Operation("GetCraftingData", &CraftingC::GetCraftingData)
      .Operation("OnOffMenu", &CraftingC::OnOffMenu)
      .Operation("ShowItemQuantity", &CraftingC::ShowItemQuantity)
      .Operation("CheckIngredients", &CraftingC::CheckIngredients)
      .Operation("AddandRemoveItem", &CraftingC::AddandRemoveItem);
}

void CraftingC::Start() {
  if (!player) player = engine().FindWithTag("Player");
  bool logged = false;
  itemdb = ReferencedPart<ItemDataC>(*this, itemDatabase, "itemDatabase", logged);
  // Cleared between the two lookups so that a report about the first reference does not carry over
  // to the second.
  logged = false;
  craftdb = ReferencedPart<CraftingDataC>(*this, craftingDatabase, "craftingDatabase", logged);
  GetCraftingData();
}

// Rebuilds the offered list from scratch, in the order of craftingListId; an id given twice is
// offered twice. The entries are copies, so a later change in craftdb shows only after another
// call.
void CraftingC::GetCraftingData() {
  craftingData.clear();
  if (!craftdb) return;
  for (int32_t index : craftingListId) {
    if (index < 0 || static_cast<size_t>(index) >= craftdb->craftingData.size()) {
      engine().log().Write("CraftingC on " + object().path() + ": there is no recipe " +
                           std::to_string(index) + " to offer");
      // A bad id is left out rather than kept as a gap, so a row's index can differ from its
      // position in craftingListId.
      continue;
    }
    craftingData.push_back(craftdb->craftingData[static_cast<size_t>(index)]);
  }
  // Rounds up: 9 recipes give (9 + 8) / 9 = 1 page, 10 give 18 / 9 = 2, and none give 0.
  const size_t pages = (craftingData.size() + kListRows - 1) / kListRows;
  engine().log().Write(std::to_string(pages));
}

InventoryC* CraftingC::Bag() {
  return ReferencedPart<InventoryC>(*this, player, "player", bagMissingLogged_);
}

const CraftData* CraftingC::Selected() const {
  // Null when the list is empty or selection points outside it; the callers test for that.
  if (selection < 0 || static_cast<size_t>(selection) >= craftingData.size()) return nullptr;
  return &craftingData[static_cast<size_t>(selection)];
}

// ---- the area ----

void CraftingC::OnTriggerEnter(st::Collider& other) {
  // A player body without an InventoryC does not open the area, as there would be nothing to craft
  // from.
  if (!talkarea::IsPlayerBody(other) || !other.object().GetComponent<InventoryC>()) return;
  player = &other.object();
  enter = true;
}

void CraftingC::OnTriggerExit(st::Collider& other) {
  // Only the body that was recorded on entry ends the stay; a trigger volume it carries may leave
  // without effect.
  if (player && &other.object() == player.get() && !other.isTrigger) enter = false;
}

void CraftingC::Update() {
  // An open screen has itself set the time scale to 0, so uiPage is tested first to let the key
  // close it. With the screen closed, a zero scale means something else has paused the game and
  // the key is left alone.
  if (enter && (uiPage >= 1 || engine().timeScale() != 0) && talkarea::TakeTalkKey(engine()))
    OnOffMenu();
}

void CraftingC::OnOffMenu() {
  // Closes from the recipe page as well as from the list, without going back a page.
  if (uiPage >= 1) {
    uiPage = 0;
    engine().SetTimeScale(1);
    engine().input().SetCursorLocked(false);
    return;
  }
  if (engine().timeScale() == 0) return;
  if (!player) player = engine().FindWithTag("Player");
  uiPage = 1;
  engine().SetTimeScale(0);
  showError.clear();
  engine().input().SetCursorLocked(false);
}

// ---- crafting ----

int32_t& CraftingC::OwnedQuantity(int n) {
  // Lets loops address the five separate fields by index; n must be 0 to 4, as nothing here checks
  // it.
  int32_t* owned[kShownIngredients] = {&itemQty1, &itemQty2, &itemQty3, &itemQty4, &itemQty5};
  return *owned[n];
}

// Writes all five counts on each call, with 0 where the recipe has no such ingredient or the bag
// is missing, so no number of the previous recipe stays behind.
void CraftingC::ShowItemQuantity() {
  const CraftData* recipe = Selected();
  InventoryC* bag = Bag();
  for (int n = 0; n < kShownIngredients; ++n) {
    int32_t owned = 0;
    if (recipe && bag && static_cast<size_t>(n) < recipe->ingredient.size()) {
      const Ingredients& needed = recipe->ingredient[static_cast<size_t>(n)];
      if (needed.itemType == ItType::Usable) {
        for (int k = 0; k < InventoryC::kItemSlots; ++k)
          if (bag->itemSlot[static_cast<size_t>(k)] == needed.itemId) {
            owned = bag->itemQuantity[static_cast<size_t>(k)];
            break;
          }
      } else {
        owned = bag->CheckItem(needed.itemId, 1, 1) ? 1 : 0;
      }
    }
    OwnedQuantity(n) = owned;
  }
}

// Changes nothing in the bag. Every ingredient is checked, including those beyond the five the
// page shows, and a recipe without ingredients passes.
bool CraftingC::CheckIngredients() {
  const CraftData* recipe = Selected();
  InventoryC* bag = Bag();
  if (!recipe || !bag) return false;
  for (const Ingredients& needed : recipe->ingredient) {
    // A recipe that names the same item twice needs both amounts at once, and each piece of
    // equipment it names once more is one more piece: checked one by one, the second removal
    // would find too little and the product would come for less than its recipe.
    int64_t total = 0;
    // For equipment the number of entries counts, not their quantity, which matches
    // AddandRemoveItem taking one piece per entry.
    int pieces = 0;
    for (const Ingredients& other : recipe->ingredient) {
      if (other.itemId != needed.itemId || other.itemType != needed.itemType) continue;
      total += other.quantity;
      ++pieces;
    }
    bool owned = false;
    if (needed.itemType == ItType::Usable) {
      owned = bag->CheckItem(needed.itemId, 0, Saturate(total));
    } else {
      int inBag = 0;
      for (int32_t piece : bag->equipment) inBag += piece == needed.itemId ? 1 : 0;
      // Id 0 marks an empty slot, so without the first test empty slots would count as owned
      // pieces.
      owned = needed.itemId > 0 && inBag >= pieces;
    }
    if (!owned) {
      showError = "Not enought items";
      return false;
    }
  }
  return true;
}

// Expects CheckIngredients to have just passed: the results of the removals are not looked at.
void CraftingC::AddandRemoveItem() {
  const CraftData* recipe = Selected();
  InventoryC* bag = Bag();
  if (!recipe || !bag) return;
  const Ingredients& product = recipe->gotItem;
  // The bag's add methods return true when they refuse. The product goes in before anything is
  // taken, so a refusal costs the player no ingredients; it also means the product needs its room
  // while they still fill their slots.
  const bool full = product.itemType == ItType::Usable
                        ? bag->AddItem(product.itemId, product.quantity)
                        : bag->AddEquipment(product.itemId);
  if (full) {
    showError = "Inventory Full";
    return;
  }
  for (const Ingredients& needed : recipe->ingredient) {
    if (needed.itemType == ItType::Usable) bag->RemoveItem(needed.itemId, needed.quantity);
    else bag->RemoveEquipment(needed.itemId);
  }
  showError = "You Got " + recipe->itemName;
}

// ---- the screen ----

std::string_view CraftingC::InParentheses(int32_t value) {
  char* at = parentheses_.data();
  *at++ = '(';
  // The end given to to_chars leaves one byte for the closing parenthesis. The longest value,
  // -2147483648, takes 11 characters, 13 with both parentheses, and so fits the 16.
  at = std::to_chars(at, parentheses_.data() + parentheses_.size() - 1, value).ptr;
  *at++ = ')';
  // The view points into the member buffer, so the next call overwrites the text.
  return {parentheses_.data(), static_cast<size_t>(at - parentheses_.data())};
}

void CraftingC::OnGUI() {
  st::Gui& gui = engine().gui();
  gui.skin = &uiSkin;
  const float w = static_cast<float>(gui.screenWidth() / 2);
  if (enter && uiPage == 0 &&
      talkarea::PromptButton(engine(), talkarea::PromptRect(gui), button.get()))
    OnOffMenu();
  // These are two separate tests, so a recipe picked in the list is drawn in the same call.
  if (uiPage == 1) RecipeList(gui, w);
  if (uiPage == 2) {
    // Falls back to the list when selection no longer names a recipe.
    if (const CraftData* recipe = Selected()) RecipePage(gui, w, *recipe);
    else uiPage = 1;
  }
}

void CraftingC::RecipeList(st::Gui& gui, float w) {
  gui.Box({w - 215, 70, 430, 500}, "Crafting Menu");
  if (gui.Button({w + 175, 75, 33, 33}, "X")) {
    OnOffMenu();
    return;
  }
  for (int r = 0; r < kListRows; ++r) {
    const int index = page + r;
    if (index < 0 || static_cast<size_t>(index) >= craftingData.size()) break;
    // Rows are 50 apart: the ninth starts at 95 + 400 = 495 and ends at 535, inside the box that
    // ends at 570.
    if (gui.Button({w - 175, 95 + 50.0f * r, 350, 40},
                   craftingData[static_cast<size_t>(index)].itemName)) {
      selection = index;
      // The counts must be refreshed for the new selection before its page is drawn.
      ShowItemQuantity();
      uiPage = 2;
    }
  }
}

void CraftingC::RecipePage(st::Gui& gui, float w, const CraftData& recipe) {
  gui.Box({w - 200, 70, 400, 300}, recipe.itemName);
  if (gui.Button({w + 155, 75, 40, 40}, "X")) {
    showError.clear();
    uiPage = 1;
    return;
  }
  gui.Label({w - 50, 330, 200, 100}, showError);
  // The page has room and count fields for five ingredients; further ones are not drawn.
  const size_t shown = std::min<size_t>(kShownIngredients, recipe.ingredient.size());
  for (size_t n = 0; n < shown; ++n) {
    const Ingredients& needed = recipe.ingredient[n];
    const float y = 130 + 20.0f * static_cast<float>(n + 1);
    // Without the item database only the names are missing; the amounts are still drawn.
    if (itemdb) {
      const std::string& name = needed.itemType == ItType::Usable
                                    ? itemdb->UsableAt(needed.itemId).itemName
                                    : itemdb->EquipmentAt(needed.itemId).itemName;
      gui.Label({w - 180, y, 500, 100}, name);
    }
    gui.Label({w + 10, y, 500, 100}, number_(needed.quantity));
    gui.Label({w + 40, y, 500, 100}, InParentheses(OwnedQuantity(static_cast<int>(n))));
  }
  if (gui.Button({w - 60, 270, 120, 50}, "Craft")) {
    if (CheckIngredients()) AddandRemoveItem();
    // Refreshed whatever the outcome, so that the page shows what is left after a successful
    // craft.
    ShowItemQuantity();
  }
}
