// The bags of InventoryC: adding with stacks and full bags, finding, checking, removing and
// packing, and the items a quest hands out.
#include <gtest/gtest.h>

#include "game/rpg/QuestDataC.h"
#include "tests/rpg/RpgTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Hero;
using rpgtest::Items;

// Sixteen different ids leave neither an empty slot nor a second stack, so an item outside the
// list, such as 17, has nowhere to go.
constexpr int kFullBagOfSixteen[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(InventoryBagTest, AddItemStacksOrTakesTheFirstEmptySlot) {
  struct Case {
    const char* what;
    std::array<int32_t, 16> slots, quantities;
    int id, quantity;
    // What AddItem returns: true means that nothing was added. That covers a bag without room, but
    // also an unknown id, the blank item and a quantity of zero, so a caller can't read it as
    // "full" alone.
    bool full;
    std::array<int32_t, 16> wantSlots, wantQuantities;
    // The line the log must hold, or null when the call must log nothing at all.
    const char* log;
  };
  auto sixteen = [] {
    std::array<int32_t, 16> ids{};
    std::copy(std::begin(kFullBagOfSixteen), std::end(kFullBagOfSixteen), ids.begin());
    return ids;
  };
  std::array<int32_t, 16> ones{};
  ones.fill(1);
  // The whole bag is searched for a stack before an empty slot is used. With 4, empty, 5 in the
  // bag, one more 5 raises the third slot from 2 to 3 and leaves the second empty. A sum past
  // 2147483647 is refused outright, so the stack keeps its old quantity.
  const Case cases[] = {
      {"onto its stack", Items({5}), Items({2}), 5, 3, false, Items({5}), Items({5}), nullptr},
      {"into the first empty slot", Items({4, 7}), Items({1, 1}), 5, 3, false, Items({4, 7, 5}),
       Items({1, 1, 3}), nullptr},
      {"onto its stack past an empty slot", Items({4, 0, 5}), Items({1, 0, 2}), 5, 1, false,
       Items({4, 0, 5}), Items({1, 0, 3}), nullptr},
      {"a full bag of other items", sixteen(), ones, 17, 1, true, sixteen(), ones, "Full"},
      {"a full bag still stacks", sixteen(), ones, 16, 4, false, sixteen(),
       Items({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5}), nullptr},
      {"a stack at the 32-bit limit", Items({5}), Items({2147483647}), 5, 1, true, Items({5}),
       Items({2147483647}), "Full"},
      {"an id the database lacks", Items({}), Items({}), 18, 1, true, Items({}), Items({}),
       "InventoryC on Hero: cannot add 1 of item 18"},
      {"the blank item", Items({}), Items({}), 0, 1, true, Items({}), Items({}),
       "InventoryC on Hero: cannot add 1 of item 0"},
      {"no quantity", Items({}), Items({}), 1, 0, true, Items({}), Items({}),
       "InventoryC on Hero: cannot add 0 of item 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new hero for each case starts with an empty log, which the cases without a log line depend
    // on.
    Hero hero;
    hero.inventory->itemSlot = c.slots;
    hero.inventory->itemQuantity = c.quantities;
    EXPECT_EQ(hero.inventory->AddItem(c.id, c.quantity), c.full);
    EXPECT_EQ(hero.inventory->itemSlot, c.wantSlots);
    EXPECT_EQ(hero.inventory->itemQuantity, c.wantQuantities);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty log.
    if (c.log) EXPECT_TRUE(hero.Logged(c.log)) << c.log;
    else EXPECT_TRUE(hero.engine.log().lines().empty()) << hero.engine.log().lines().front();
  }
}

TEST(InventoryBagTest, EquipmentNeverStacks) {
  Hero hero;
  InventoryC& bag = *hero.inventory;
  // As with AddItem, false means the piece went in. The second call with the same id takes a slot
  // of its own.
  EXPECT_FALSE(bag.AddEquipment(1));
  EXPECT_FALSE(bag.AddEquipment(1));
  EXPECT_EQ(bag.equipment, Gear({1, 1}));
  bag.equipment = Gear({1, 2, 3, 4, 5, 1, 2, 3});
  // The full bag already holds a 4, yet another one is refused, because equipment has no quantity
  // to raise.
  EXPECT_TRUE(bag.AddEquipment(4));
  EXPECT_TRUE(hero.Logged("Full"));
  EXPECT_EQ(bag.equipment, Gear({1, 2, 3, 4, 5, 1, 2, 3}));
  EXPECT_TRUE(bag.AddEquipment(6)) << "an id the database lacks";
}

TEST(InventoryBagTest, RemoveTakesOnlyWhatIsHeld) {
  struct Case {
    const char* what;
    int id, amount;
    // What RemoveItem returns: true only when the full amount was taken. There is no partial
    // removal, so asking for 4 of a stack of 3 changes nothing.
    bool taken;
    std::array<int32_t, 16> wantSlots, wantQuantities;
    // "No Item" is logged only when the id is absent. Holding too few gives false without that
    // line, so the log tells the two failures apart.
    bool noItem;
  };
  // The bag: 4 x1, 5 x3, 7 x2.
  const Case cases[] = {
      {"part of a stack", 5, 2, true, Items({4, 5, 7}), Items({1, 1, 2}), false},
      {"a whole stack packs the bag", 5, 3, true, Items({4, 7}), Items({1, 2}), false},
      {"more than held takes nothing", 5, 4, false, Items({4, 5, 7}), Items({1, 3, 2}), false},
      {"a negative amount adds nothing", 7, -3, false, Items({4, 5, 7}), Items({1, 3, 2}), false},
      {"an item not in the bag", 9, 1, false, Items({4, 5, 7}), Items({1, 3, 2}), true},
  };
  // Taking all three of item 5 empties the middle slot, and item 7 moves up from the third slot to
  // the second together with its quantity of 2. The amount of -3 must be refused, since
  // subtracting it would turn those 2 into 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    hero.inventory->itemSlot = Items({4, 5, 7});
    hero.inventory->itemQuantity = Items({1, 3, 2});
    EXPECT_EQ(hero.inventory->RemoveItem(c.id, c.amount), c.taken);
    EXPECT_EQ(hero.inventory->itemSlot, c.wantSlots);
    EXPECT_EQ(hero.inventory->itemQuantity, c.wantQuantities);
    EXPECT_EQ(hero.Logged("No Item"), c.noItem);
  }
}

TEST(InventoryBagTest, RemoveEquipmentPacksTheBag) {
  Hero hero;
  InventoryC& bag = *hero.inventory;
  bag.equipment = Gear({1, 2, 3});
  // The argument is an id, not a slot: id 2 lies at index 1, and removing index 2 would have left
  // 1 and 2 instead of 1 and 3.
  EXPECT_TRUE(bag.RemoveEquipment(2));
  EXPECT_EQ(bag.equipment, Gear({1, 3}));
  EXPECT_FALSE(bag.RemoveEquipment(2));
  EXPECT_TRUE(hero.Logged("No Item"));
  EXPECT_FALSE(bag.RemoveEquipment(0)) << "an empty slot is nothing to remove";
  EXPECT_EQ(bag.equipment, Gear({1, 3}));
}

TEST(InventoryBagTest, FindAndCheck) {
  Hero hero;
  InventoryC& bag = *hero.inventory;
  // Two stacks of item 5 are written straight into the slots, which AddItem would have merged, to
  // show that the lookups stop at the first.
  bag.itemSlot = Items({4, 5, 5});
  bag.itemQuantity = Items({1, 2, 9});
  bag.equipment = Gear({3, 1});
  EXPECT_EQ(bag.FindItemSlot(5), 1);
  EXPECT_EQ(bag.FindEquipmentSlot(1), 1);
  // This must come before the failed lookups below, because the log keeps their "No Item" lines.
  EXPECT_FALSE(hero.Logged("No Item"));
  // A miss returns the bag's size plus 50, here 66 for items and 58 for equipment. Both lie
  // outside the arrays, so a caller must compare the result with the size before using it as an
  // index.
  EXPECT_EQ(bag.FindItemSlot(8), 16 + 50);
  EXPECT_EQ(bag.FindEquipmentSlot(2), 8 + 50);
  EXPECT_TRUE(hero.Logged("No Item"));

  struct Case {
    int id, type, qty;
    bool held;
  };
  // Type 0 asks the item bag and type 1 the equipment bag. Item 5 fails for 3 although its stacks
  // hold 11 together, since the first has only 2. Equipment ignores the quantity, so one piece of
  // id 1 answers true even for 99.
  const Case cases[] = {
      {5, 0, 2, true},  {5, 0, 3, false},  // only the first stack of an item counts
      {4, 0, 1, true},  {8, 0, 1, false}, {0, 0, 0, false},  // an empty slot holds nothing
      {1, 1, 99, true}, {2, 1, 1, false}, {3, 2, 1, false},  // type 2 is no bag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " type " << c.type << " qty " << c.qty);
    EXPECT_EQ(bag.CheckItem(c.id, c.type, c.qty), c.held);
  }
}

TEST(InventoryBagTest, SortingPacksInOrder) {
  Hero hero;
  InventoryC& bag = *hero.inventory;
  bag.itemSlot = Items({0, 4, 0, 0, 7, 2});
  bag.itemQuantity = Items({0, 1, 0, 0, 6, 3});
  // Sorting only closes the gaps and doesn't order by id: 4, 7, 2 stay in that sequence. Each
  // quantity must move with its item, or the 6 of item 7 would end up on another one.
  bag.AutoSortItem();
  EXPECT_EQ(bag.itemSlot, Items({4, 7, 2}));
  EXPECT_EQ(bag.itemQuantity, Items({1, 6, 3}));
  bag.equipment = Gear({0, 0, 5, 0, 1, 0, 0, 3});
  bag.AutoSortEquipment();
  EXPECT_EQ(bag.equipment, Gear({5, 1, 3}));
}

TEST(InventoryBagTest, CashHoldsToTheLimit) {
  Hero hero;
  EXPECT_EQ(hero.inventory->cash, 500);
  // 500 plus this amount would overflow 32 bits, so the sum stops at the largest value instead of
  // wrapping to a negative one.
  hero.inventory->AddCash(2147483647);
  EXPECT_EQ(hero.inventory->cash, 2147483647);
}

TEST(InventoryBagTest, ABagOfTheWrongSizeDoesNotLoad) {
  st::Engine engine;
  st::coretest::TempDir dir;
  // Nine entries for a bag of eight make the whole load fail, with an error naming the field and
  // both counts, rather than dropping the ninth.
  const std::string file = dir.Write("bag.json", R"({"objects": [{"name": "Hero", "components": [
      {"type": "InventoryC", "equipment": [1, 2, 3, 4, 5, 6, 7, 8, 9]}]}]})")
                               .string();
  auto loaded = engine.LoadSceneNow(file);
  // An assertion that ends the test, because the error text below exists only for a failed load.
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("field \"equipment\": expected a list of at most 8 entries, got 9"),
            std::string::npos)
      << loaded.error();
}

TEST(InventoryBagTest, QuestRewards) {
  struct Case {
    const char* what;
    int rewardCash, rewardExp;
    std::vector<int32_t> rewardItemID, rewardEquipmentID;
    // From here on the fields are the hero's state after the reward. Cash starts at 500, so a
    // reward of 40 gives 540.
    int cash, level, exp;
    std::array<int32_t, 16> items, quantities;
    std::array<int32_t, 8> gear;
  };
  // The item list has no quantities: naming item 3 twice adds it twice, and the two become one
  // stack of 2. In the last case 300 experience passes two thresholds that take 225 together,
  // leaving level 3 with 75.
  const Case cases[] = {
      {"two of one item stack", 40, 30, {3, 3}, {2}, 540, 1, 30, Items({3}), Items({2}),
       Gear({2})},
      {"no reward lists", 40, 30, {}, {}, 540, 1, 30, Items({}), Items({}), Gear({})},
      {"experience past two thresholds", 0, 300, {}, {}, 500, 3, 75, Items({}), Items({}),
       Gear({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    QuestDataC& quests = hero.engine.CreateObject("Quests").AddComponent<QuestDataC>();
    QuestDataC::Quest& quest = quests.questData[1];
    quest.rewardCash = c.rewardCash;
    quest.rewardExp = c.rewardExp;
    quest.rewardItemID = c.rewardItemID;
    quest.rewardEquipmentID = c.rewardEquipmentID;
    quests.QuestClear(1, *hero.object);
    EXPECT_EQ(hero.inventory->cash, c.cash);
    EXPECT_EQ(hero.status->level, c.level);
    EXPECT_EQ(hero.status->exp, c.exp);
    EXPECT_EQ(hero.inventory->itemSlot, c.items);
    EXPECT_EQ(hero.inventory->itemQuantity, c.quantities);
    EXPECT_EQ(hero.inventory->equipment, c.gear);
  }
}

TEST(InventoryBagTest, AFullBagLosesAQuestItem) {
  Hero hero;
  hero.inventory->equipment = Gear({1, 1, 1, 1, 1, 1, 1, 1});
  QuestDataC& quests = hero.engine.CreateObject("Quests").AddComponent<QuestDataC>();
  quests.questData[0].rewardEquipmentID = {2};
  quests.QuestClear(0, *hero.object);
  EXPECT_TRUE(hero.Logged("Full"));
  // The reward that didn't fit is lost, but the cash is still paid: the 500 at the start plus the
  // 100 this quest record holds by default.
  EXPECT_EQ(hero.inventory->cash, 600);
  // An index without a quest is reported in the log instead of being used to read the list.
  quests.QuestClear(7, *hero.object);
  EXPECT_TRUE(hero.Logged("QuestDataC on Quests has no quest 7"));
}

}  // namespace
