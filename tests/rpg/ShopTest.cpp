// The shop: buying with and without the cash, a full bag, selling at half price down to the last
// of a stack, and the screen's choice, lists, dialogs and quantity field where the player sees
// them.
#include <gtest/gtest.h>

#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Items;
using rpgtest::Village;
using Kind = st::GuiDrawCommand::Kind;

// At 1280x720 the choice and the dialogs sit round x 640.
constexpr st::Rect kBuy{540, 305, 80, 30};
constexpr st::Rect kSell{675, 305, 80, 30};
// The price question and the error message share this box, so the tests tell them apart by its
// text and by the buttons under it.
constexpr st::Rect kDialog{500, 230, 280, 120};
constexpr st::Rect kDialogYes{540, 285, 80, 30};
constexpr st::Rect kDialogCancel{675, 285, 80, 30};
constexpr st::Rect kQuantity{645, 250, 50, 20};
constexpr st::Rect kOk{600, 285, 80, 30};
// Place k of a list with four columns, 60 pixels apart both ways: k = 7 is column 3 of row 1, at
// (470, 315). The integer division picks the row, so k / 4 must not become a float.
st::Rect Place(int k, float top = 255) { return {290.0f + 60 * (k % 4), top + 60.0f * (k / 4), 50, 50}; }

// The base loads the scene and runs the first frame before `shop` is bound, so the component
// exists and has started by then. The reference points into the engine's scene and is good only as
// long as this fixture lives.
struct Stall : Village {
  // The shop knows its customer from the start, as once the hero has walked in.
  Stall() : Village("rpg_trade.json"), shop(*At<ShopC>("Stall")) { shop.player = object; }
  // Walking comes first because the key counts only once the physics has found the contact. Both
  // need running game time, and an opened shop stops it.
  void Open() {
    WalkTo("Stall");
    Talk();
  }
  ShopC& shop;
};

// Each case calls ShopBuy directly, without the screen. A refused purchase must leave cash, bag
// and equipment exactly as they were, so the expected values repeat the starting ones.
TEST(ShopTest, BuyingTakesTheWholePriceOrNothing) {
  struct Case {
    const char* what;
    int cash;
    bool items;  // the usable-item list is shown, else the equipment list
    // The price is for the whole purchase, not for one piece: 3 potions at 30 take 30 from the
    // cash, not 90.
    int id, price, quantity;
    std::array<int32_t, 16> bag, wantBag, wantQuantities;
    std::array<int32_t, 8> gear, wantGear;
    int wantCash;
    const char* error;
  };
  // Ids 2 to 17 leave no free slot and no stack of item 1, so a potion can neither be added nor
  // join one.
  std::array<int32_t, 16> fullBag{};
  for (int k = 0; k < 16; ++k) fullBag[static_cast<size_t>(k)] = k + 2;
  const Case cases[] = {
      {"three potions with 25", 25, true, 1, 30, 3, Items({}), Items({}), Items({}), Gear({}),
       Gear({}), 25, "Not Enough Cash"},
      {"three potions with 30", 30, true, 1, 30, 3, Items({}), Items({1}), Items({3}), Gear({}),
       Gear({}), 0, nullptr},
      {"onto a stack", 100, true, 1, 20, 2, Items({1}), Items({1}), Items({3}), Gear({}), Gear({}),
       80, nullptr},
      {"into a full bag", 100, true, 1, 10, 1, fullBag, fullBag, Items({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
       Gear({}), Gear({}), 100, "Inventory Full"},
      {"a sword", 100, false, 1, 60, 1, Items({}), Items({}), Items({}), Gear({2}), Gear({2, 1}),
       40, nullptr},
      {"a sword into a full rack", 100, false, 1, 60, 1, Items({}), Items({}), Items({}),
       Gear({2, 2, 2, 2, 2, 2, 2, 2}), Gear({2, 2, 2, 2, 2, 2, 2, 2}), 100, "Inventory Full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stall stall;
    InventoryC& bag = *stall.inventory;
    bag.cash = c.cash;
    bag.itemSlot = c.bag;
    // An occupied slot starts with one piece and a free one with none, so two potions bought onto
    // a stack make 3.
    for (int k = 0; k < 16; ++k) bag.itemQuantity[static_cast<size_t>(k)] = c.bag[static_cast<size_t>(k)] ? 1 : 0;
    bag.equipment = c.gear;
    // ShopBuy takes no argument for the kind of goods; these two flags decide whether the id means
    // an item or a piece of equipment, so just one of them is set.
    stall.shop.shopItem = c.items;
    stall.shop.shopEquip = !c.items;
    stall.shop.ShopBuy(c.id, 0, c.price, c.quantity);
    EXPECT_EQ(bag.cash, c.wantCash);
    EXPECT_EQ(bag.itemSlot, c.wantBag);
    EXPECT_EQ(bag.itemQuantity, c.wantQuantities);
    EXPECT_EQ(bag.equipment, c.wantGear);
    EXPECT_EQ(stall.shop.buyerror, c.error != nullptr);
    // Null stands for a purchase that goes through; there is no text to compare then, and a null
    // pointer must not reach the string comparison.
    if (c.error) {
      EXPECT_EQ(stall.shop.buyErrorLog, c.error);
    }
  }
}

// ShopSell is given the price already halved: two potions at 5 bring 10, and the sword bought at
// 60 brings 30. The quantity is cut to what the slot holds, so asking for five of three pays 3 x 5
// = 15.
TEST(ShopTest, SellingPaysHalfAndTakesNoMoreThanTheStack) {
  struct Case {
    const char* what;
    bool items;
    int slot, unitPrice, quantity;
    std::array<int32_t, 16> wantBag, wantQuantities;
    std::array<int32_t, 8> wantGear;
    int wantCash;
  };
  // The bag: 3 potions, 2 ethers; swords and a shield.
  const Case cases[] = {
      {"two of three", true, 0, 5, 2, Items({1, 2}), Items({1, 2}), Gear({1, 2}), 510},
      {"five of three sells the three and packs the bag", true, 0, 5, 5, Items({2}), Items({2}),
       Gear({1, 2}), 515},
      {"the last ether", true, 1, 7, 2, Items({1}), Items({3}), Gear({1, 2}), 514},
      {"an empty slot", true, 4, 5, 1, Items({1, 2}), Items({3, 2}), Gear({1, 2}), 500},
      {"no quantity", true, 0, 5, 0, Items({1, 2}), Items({3, 2}), Gear({1, 2}), 500},
      {"a sword", false, 0, 30, 1, Items({1, 2}), Items({3, 2}), Gear({2}), 530},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stall stall;
    InventoryC& bag = *stall.inventory;
    bag.itemSlot = Items({1, 2});
    bag.itemQuantity = Items({3, 2});
    bag.equipment = Gear({1, 2});
    // As with buying, the open list decides what the slot number refers to: slot 0 is the potions
    // in one and the sword in the other.
    stall.shop.itemInven = c.items;
    stall.shop.equipInven = !c.items;
    stall.shop.ShopSell(0, c.slot, c.unitPrice, c.quantity);
    EXPECT_EQ(bag.itemSlot, c.wantBag);
    EXPECT_EQ(bag.itemQuantity, c.wantQuantities);
    EXPECT_EQ(bag.equipment, c.wantGear);
    // The scene starts the hero with 500 cash; wantCash is that plus the sale.
    EXPECT_EQ(bag.cash, c.wantCash);
  }
}

TEST(ShopTest, BuyingThroughTheScreen) {
  Stall stall;
  // Locked before the shop opens, so that the last check can tell whether closing restores the
  // earlier state.
  stall.engine.input().SetCursorLocked(true);
  stall.Open();
  ShopC& shop = stall.shop;
  ASSERT_TRUE(shop.menu);
  // The open shop stops game time, but frames still run, so clicks and keys keep working on the
  // screen.
  EXPECT_EQ(stall.engine.timeScale(), 0);
  EXPECT_EQ(stall.TextAt(Kind::Box, {500, 240, 280, 120}), "Shop");
  EXPECT_TRUE(stall.DrawnAt(Kind::Button, {730, 245, 30, 30}));
  stall.Click(kBuy.center());
  EXPECT_TRUE(shop.shopItem);
  EXPECT_EQ(stall.TextAt(Kind::Box, {260, 140, 280, 285}), "Shop");
  EXPECT_EQ(stall.TextAt(Kind::Label, {280, 395, 150, 50}), "$ 500");
  EXPECT_TRUE(stall.DrawnAt(Kind::Button, {210, 245, 50, 75}));
  EXPECT_TRUE(stall.DrawnAt(Kind::Button, {210, 320, 50, 75}));
  const st::GuiDrawCommand* potion = stall.DrawnAt(Kind::Button, Place(0));
  ASSERT_TRUE(potion);
  EXPECT_TRUE(stall.DrawnAt(Kind::Button, Place(7)));

  stall.Click(Place(2).center());  // an empty place: its dialog closes itself
  stall.Frame();
  EXPECT_FALSE(shop.buywindow);
  stall.Click(Place(0).center());  // potions at 10
  EXPECT_TRUE(shop.buywindow);
  EXPECT_EQ(stall.TextAt(Kind::Box, kDialog), "Price 10");
  EXPECT_EQ(stall.TextAt(Kind::Label, {575, 250, 60, 20}), "Quantity");
  EXPECT_EQ(stall.TextAt(Kind::TextField, kQuantity), "1");
  // The click gives the field the focus. The "1" has to be deleted first, or the typed 4 would
  // join it as a second digit.
  stall.Click(kQuantity.center());
  stall.Key("backspace");
  stall.engine.input().Type("4");
  stall.Frame();
  EXPECT_EQ(shop.num, 4);
  stall.Click(kDialogYes.center());
  EXPECT_FALSE(shop.buywindow);
  EXPECT_EQ(stall.inventory->itemSlot, Items({1}));
  EXPECT_EQ(stall.inventory->itemQuantity, Items({4}));
  // Four potions at 10 each: 500 - 40 = 460.
  EXPECT_EQ(stall.inventory->cash, 460);

  stall.Click(st::Rect{210, 320, 50, 75}.center());  // "Equip"
  EXPECT_TRUE(shop.shopEquip);
  stall.Click(Place(0).center());  // the sword at 60
  EXPECT_EQ(stall.TextAt(Kind::Box, kDialog), "Price 60");
  EXPECT_FALSE(stall.DrawnAt(Kind::TextField, kQuantity)) << "one piece at a time";
  stall.Click(kDialogCancel.center());
  EXPECT_EQ(stall.inventory->equipment, Gear({}));
  // Ten short of the sword's 60, so that Yes leads to the error instead of a purchase.
  stall.inventory->cash = 50;
  stall.Click(Place(0).center());
  stall.Click(kDialogYes.center());
  EXPECT_TRUE(shop.buyerror);
  EXPECT_EQ(stall.TextAt(Kind::Box, kDialog), "Not Enough Cash");
  EXPECT_FALSE(stall.DrawnAt(Kind::Button, Place(0))) << "the list hides behind the error";
  stall.Click(kOk.center());
  EXPECT_FALSE(shop.buyerror);
  EXPECT_EQ(stall.inventory->cash, 50);

  stall.Click({505, 157});  // "X"
  EXPECT_FALSE(shop.menu);
  EXPECT_EQ(stall.engine.timeScale(), 1);
  EXPECT_TRUE(stall.engine.input().cursorLocked()) << "as the shop found it";
}

TEST(ShopTest, SellingThroughTheScreen) {
  Stall stall;
  stall.inventory->itemSlot = Items({3, 1});
  stall.inventory->itemQuantity = Items({1, 2});
  stall.inventory->equipment = Gear({2});
  stall.Open();
  stall.Click(kSell.center());
  ShopC& shop = stall.shop;
  EXPECT_TRUE(shop.itemInven);
  EXPECT_EQ(stall.TextAt(Kind::Box, {260, 140, 280, 385}), "Items");
  // The count sits 40 right of and 35 below its place's corner: place 0 at (290, 255) gives (330,
  // 290), and place 1 is 60 further right.
  EXPECT_EQ(stall.TextAt(Kind::Label, {330, 290, 20, 20}), "1");
  EXPECT_EQ(stall.TextAt(Kind::Label, {390, 290, 20, 20}), "2");
  EXPECT_EQ(stall.TextAt(Kind::Label, {280, 495, 150, 50}), "$ 500");
  stall.Click(Place(0).center());  // the one herb, priced 4
  EXPECT_EQ(stall.TextAt(Kind::Box, kDialog), "Price 2");
  stall.Click(kDialogYes.center());
  EXPECT_EQ(stall.inventory->itemSlot, Items({1})) << "the last of it: the bag packs";
  // Half of the herb's 4 is added to the starting 500.
  EXPECT_EQ(stall.inventory->cash, 502);

  stall.Click(st::Rect{210, 365, 50, 100}.center());  // "Equip"
  EXPECT_TRUE(shop.equipInven);
  EXPECT_EQ(stall.TextAt(Kind::Box, {260, 140, 280, 385}), "Equipment");
  // The equipment places start at y 375 here, 120 below the items' default top.
  stall.Click(Place(0, 375).center());  // the shield, priced 25
  EXPECT_EQ(stall.TextAt(Kind::Box, kDialog), "Price 12");
  stall.Click(kDialogYes.center());
  EXPECT_EQ(stall.inventory->equipment, Gear({}));
  // Half of 25 is cut to 12 in whole numbers, so 502 becomes 514.
  EXPECT_EQ(stall.inventory->cash, 514);
}

TEST(ShopTest, TheScreenStaysOpenAfterLeavingAndOpensOnlyWhileTheGameRuns) {
  Stall stall;
  stall.Open();
  // The open shop has stopped time; without this the physics could not notice the hero leaving the
  // area.
  stall.engine.SetTimeScale(1);  // pushed out of the area somehow
  stall.WalkAway();
  // Being in the area and having the screen open are separate states: leaving clears the first and
  // must not close the second.
  EXPECT_FALSE(stall.shop.enter);
  EXPECT_TRUE(stall.shop.menu);
  stall.Frame();
  EXPECT_TRUE(stall.DrawnAt(Kind::Box, {500, 240, 280, 120}));
  stall.Click({745, 260});  // "X"
  EXPECT_FALSE(stall.shop.menu);

  stall.WalkTo("Stall");
  // Paused only after the walk, because the contact is found in running time. The key press is
  // then refused for the pause alone, not for a missing contact.
  stall.engine.SetTimeScale(0);
  stall.Talk();
  EXPECT_FALSE(stall.shop.menu);
  stall.engine.SetTimeScale(1);
  // Clicking or tapping the prompt does the same as pressing "e".
  stall.Click({640, 640});  // the prompt
  EXPECT_TRUE(stall.shop.menu);
}

}  // namespace
