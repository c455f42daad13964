/*
 * Registers the fields of a recipe, its ingredients and the list that holds them, nested in that
 * order, so that whole recipes can be described as data.
 */
#include "game/rpg/CraftingDataC.h"

void Ingredients::Describe(st::Fields<Ingredients>& f) {
  f.Field("itemId", &Ingredients::itemId)
      .Field("itemType", &Ingredients::itemType)
      .Field("quantity", &Ingredients::quantity);
}

void CraftData::Describe(st::Fields<CraftData>& f) {
  f.Field("itemName", &CraftData::itemName)
      .Field("ingredient", &CraftData::ingredient)
      .Field("gotItem", &CraftData::gotItem);
}

void CraftingDataC::Describe(st::Fields<CraftingDataC>& f) {
  f.Field("craftingData", &CraftingDataC::craftingData);
}
