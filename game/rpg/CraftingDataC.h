// CraftingDataC: the crafting recipes, each addressed by its position: what a recipe consumes and
// what it yields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/rpg/ItemDataC.h"
#include "host/reflect/Fields.h"

// An amount of one item or piece of equipment.
class Ingredients {
 public:
  static constexpr std::string_view kTypeName = "Ingredients";
  static void Describe(st::Fields<Ingredients>& f);

  int32_t itemId = 1;
  ItType itemType = ItType::Usable;  // which list of the item database itemId names
  int32_t quantity = 1;
};

class CraftData {
 public:
  static constexpr std::string_view kTypeName = "CraftData";
  static void Describe(st::Fields<CraftData>& f);

  std::string itemName;  // the recipe's name in the crafting list
  std::vector<Ingredients> ingredient = std::vector<Ingredients>(2);
  Ingredients gotItem;
};

class CraftingDataC : public st::Component {
 public:
  ST_COMPONENT(CraftingDataC)
  static void Describe(st::Fields<CraftingDataC>& f);

  std::vector<CraftData> craftingData = std::vector<CraftData>(3);
};
