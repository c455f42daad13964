// Crafting: the product for every ingredient and nothing less, a full bag that keeps the
// ingredients, equipment as an ingredient, and the screen's recipe list and recipe page.
#include <gtest/gtest.h>

#include "game/rpg/CraftingC.h"
#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Items;
using rpgtest::Village;
using Kind = st::GuiDrawCommand::Kind;

// Drives the crafting bench of a village loaded from rpg_trade.json in two ways: by calling its
// check and craft steps on a bag filled by hand, and through its screen with talks and clicks.
// Bag, bench and engine belong to one Workshop, so each test or table case builds its own and no
// stock or pause carries over. The Village base is constructed before the bench reference is
// bound, which is why the lookup can run in the initializer list. The screen tests must walk to a
// bench before talking to it.
struct Workshop : Village {
  Workshop() : Village("rpg_trade.json"), bench(*At<CraftingC>("Bench")) {}
  CraftingC& bench;
};

TEST(CraftingTest, ACraftTakesEveryIngredientOrNothing) {
  struct Case {
    const char* what;
    int recipe;
    // Parallel arrays: the stack in bag[i] has the count quantities[i]. Equipment has no counts,
    // so two swords are the id 1 in two places of gear.
    std::array<int32_t, 16> bag, quantities;
    std::array<int32_t, 8> gear;
    int crafts;  // "Craft" pressed this often
    std::array<int32_t, 16> wantBag, wantQuantities;
    std::array<int32_t, 8> wantGear;
    const char* message;
  };
  // All eight places are taken. Using up the sword in the first would free one for the axe, yet
  // the case expects "Inventory Full", so an ingredient's own place doesn't count as room.
  const std::array<int32_t, 8> rack = Gear({1, 2, 2, 2, 2, 2, 2, 2});
  const Case cases[] = {
      {"two ore of three", 0, Items({4}), Items({3}), Gear({}), 1, Items({4, 5}), Items({1, 1}),
       Gear({}), "You Got Hi-Potion"},
      {"then one ore is too little", 0, Items({4}), Items({3}), Gear({}), 2, Items({4, 5}),
       Items({1, 1}), Gear({}), "Not enought items"},
      {"no ore at all", 0, Items({1}), Items({5}), Gear({}), 1, Items({1}), Items({5}), Gear({}),
       "Not enought items"},
      {"a sword and an ore make an axe", 1, Items({4}), Items({1}), Gear({2, 1, 1}), 1, Items({}),
       Items({}), Gear({2, 1, 3}), "You Got Axe"},
      {"a full rack keeps the ingredients", 1, Items({4}), Items({1}), rack, 1, Items({4}),
       Items({1}), rack, "Inventory Full"},
      {"an equipment product without the sword", 1, Items({4}), Items({1}), Gear({2}), 1,
       Items({4}), Items({1}), Gear({2}), "Not enought items"},
      {"a recipe naming herbs twice needs both amounts", 2, Items({3}), Items({3}), Gear({}), 1,
       Items({3}), Items({3}), Gear({}), "Not enought items"},
      {"and with four herbs takes them all", 2, Items({3}), Items({4}), Gear({}), 1, Items({1}),
       Items({2}), Gear({}), "You Got Twin Potions"},
      {"two swords named need two pieces", 4, Items({}), Items({}), Gear({1}), 1, Items({}),
       Items({}), Gear({1}), "Not enought items"},
      {"and take both", 4, Items({}), Items({}), Gear({1, 2, 1}), 1, Items({5}), Items({1}),
       Gear({2}), "You Got Two Swords"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workshop shop;
    InventoryC& bag = *shop.inventory;
    bag.itemSlot = c.bag;
    bag.itemQuantity = c.quantities;
    bag.equipment = c.gear;
    shop.bench.selection = c.recipe;
    // Crafting runs only after a passed check, as a failed one must leave the bag untouched. With
    // three ore and two presses, the first leaves one ore and a Hi-Potion, and the second changes
    // nothing but the message.
    for (int k = 0; k < c.crafts; ++k)
      if (shop.bench.CheckIngredients()) shop.bench.AddandRemoveItem();
    // Whole arrays are compared, so a used-up stack must clear both its id and its count, and
    // equipment must close up: {1, 2, 1} less two swords is {2}.
    EXPECT_EQ(bag.itemSlot, c.wantBag);
    EXPECT_EQ(bag.itemQuantity, c.wantQuantities);
    EXPECT_EQ(bag.equipment, c.wantGear);
    EXPECT_EQ(shop.bench.showError, c.message);
  }
}

TEST(CraftingTest, TheListAndARecipePageWithWhatIsOwned) {
  Workshop shop;
  shop.inventory->itemSlot = Items({4});
  shop.inventory->itemQuantity = Items({3});
  shop.inventory->equipment = Gear({2, 1});
  // Locked beforehand, so that finding it unlocked below shows that opening the screen released
  // it.
  shop.engine.input().SetCursorLocked(true);
  shop.WalkTo("Bench");
  EXPECT_TRUE(shop.DrawnAt(Kind::Button, {510, 600, 260, 80})) << "the prompt";
  shop.Talk();
  CraftingC& bench = shop.bench;
  EXPECT_EQ(bench.uiPage, 1);
  EXPECT_EQ(shop.engine.timeScale(), 0);
  EXPECT_FALSE(shop.engine.input().cursorLocked());
  EXPECT_EQ(shop.TextAt(Kind::Box, {425, 70, 430, 500}), "Crafting Menu");
  const char* names[] = {"Hi-Potion", "Axe", "Twin Potions", "Shield", "Two Swords"};
  // Rows are 50 apart from 95 down, so recipe 1 is at 145, where the axe is clicked below.
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(shop.TextAt(Kind::Button, {465, 95 + 50.0f * r, 350, 40}), names[r]);
  EXPECT_EQ(shop.CountOf(Kind::Button), 1 + 5);

  shop.Click(st::Rect{465, 145, 350, 40}.center());  // the axe
  EXPECT_EQ(bench.uiPage, 2);
  EXPECT_EQ(bench.selection, 1);
  EXPECT_EQ(shop.TextAt(Kind::Box, {440, 70, 400, 300}), "Axe");
  EXPECT_EQ(shop.TextAt(Kind::Label, {460, 150, 500, 100}), "Sword");
  EXPECT_EQ(shop.TextAt(Kind::Label, {650, 150, 500, 100}), "1");
  // The bracketed number is what the player owns, beside the amount needed. It is counted anew
  // after a craft: one sword drops to (0) and three ore to (2).
  EXPECT_EQ(shop.TextAt(Kind::Label, {680, 150, 500, 100}), "(1)");
  EXPECT_EQ(shop.TextAt(Kind::Label, {460, 170, 500, 100}), "Ore");
  EXPECT_EQ(shop.TextAt(Kind::Label, {680, 170, 500, 100}), "(3)");
  EXPECT_EQ(bench.itemQty2, 3);
  shop.Click(st::Rect{580, 270, 120, 50}.center());  // "Craft"
  EXPECT_EQ(shop.inventory->equipment, Gear({2, 3}));
  EXPECT_EQ(shop.TextAt(Kind::Label, {590, 330, 200, 100}), "You Got Axe");
  EXPECT_EQ(shop.TextAt(Kind::Label, {680, 150, 500, 100}), "(0)");
  EXPECT_EQ(shop.TextAt(Kind::Label, {680, 170, 500, 100}), "(2)");

  shop.Click(st::Rect{795, 75, 40, 40}.center());  // back to the list
  EXPECT_EQ(bench.uiPage, 1);
  // Going back clears "You Got Axe", so the message can't show up under the next recipe.
  EXPECT_EQ(bench.showError, "");
  shop.Talk();
  EXPECT_EQ(bench.uiPage, 0);
  EXPECT_EQ(shop.engine.timeScale(), 1);
}

TEST(CraftingTest, OnlyTheFirstNineOfTwelveRecipesAreListed) {
  Workshop shop;
  CraftingC& big = *shop.At<CraftingC>("BigBench");
  EXPECT_EQ(big.craftingData.size(), 12u);
  EXPECT_EQ(big.craftingData[5].itemName, "Axe");
  // Twelve recipes at nine a page round up to two pages.
  EXPECT_TRUE(shop.Logged("2")) << "pages of nine";
  shop.WalkTo("BigBench");
  shop.Talk();
  EXPECT_EQ(shop.CountOf(Kind::Button), 1 + 9);
  // A tenth row would be at 95 + 9 * 50 = 545.
  EXPECT_FALSE(shop.DrawnAt(Kind::Button, {465, 545, 350, 40}));
}

TEST(CraftingTest, TheScreenOpensOnlyWhileTheGameRuns) {
  Workshop shop;
  shop.WalkTo("Bench");
  // Time is stopped here by the test, not by the bench, so the talk must be ignored even within
  // reach.
  shop.engine.SetTimeScale(0);
  shop.Talk();
  EXPECT_EQ(shop.bench.uiPage, 0);
  shop.engine.SetTimeScale(1);
  shop.Click({640, 640});  // the prompt
  EXPECT_EQ(shop.bench.uiPage, 1);
  shop.Click({831, 91});  // "X"
  EXPECT_EQ(shop.bench.uiPage, 0);
  EXPECT_EQ(shop.engine.timeScale(), 1);
}

}  // namespace
