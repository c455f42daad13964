// The hamlet of the wilds played through the runner: walk to Elder Maren and take her wolf hunt,
// see it in the quest log, the den's three wolves fall (the runner gives each its death, as a
// deadly hit does) and the hunt's progress rises by one a wolf, hand it in once, then talk to Osk
// until her last page opens her stall, buy a potion and two herbs, sell the last mana potion, and
// craft a potion from the herbs at the workbench.
#include <gtest/gtest.h>

#include <string>

#include "tests/rpg/WildsRun.h"

namespace {

using rpgtest::Drew;
using rpgtest::Json;
using rpgtest::WildsRun;

TEST(HamletE2ETest, HuntHandInTradeAndCraft) {
  const std::string cash = "Grumblor:InventoryC.cash", hunt = "Grumblor:QuestStatC.questProgress[1]",
                    level = "Grumblor:StatusC.level", slots = "Grumblor:InventoryC.itemSlot",
                    stacks = "Grumblor:InventoryC.itemQuantity";
  WildsRun run("e2e_hamlet.json", 29,
               {"gui", cash, hunt, level, slots, stacks, "Grumblor:QuestStatC.questSlot",
                "Den Pack.active", "Elder Maren:QuestTriggerC.questStep", "Osk:DialogueC.begin",
                "Osk:DialogueC.str", "Osk:ShopC.menu", "Workbench:CraftingC.showError"});
  ASSERT_EQ(run.status, 0) << run.error;

  // Three offer pages, and the fourth press takes the hunt: the den's pack comes out.
  EXPECT_EQ(run.At("Den Pack.active", 6.0), false);
  EXPECT_EQ(run.At("Grumblor:QuestStatC.questSlot", 7.6), Json({1, 0, 0, 0, 0}));
  EXPECT_EQ(run.At("Den Pack.active", 7.6), true);
  const Json& log = run.At("gui", 8.0);
  EXPECT_TRUE(Drew(log, "Box", {260, 140, 280, 385}, "Quest Log")) << log.dump();
  EXPECT_TRUE(Drew(log, "Label", {275, 185, 280, 40}, "Wolves at the Den"));
  EXPECT_TRUE(Drew(log, "Label", {275, 210, 280, 40}, "Defeat wolves. (0 / 3)"));
  EXPECT_FALSE(Drew(log, "Button", {510, 600, 260, 80})) << "no prompt over the log";

  // One wolf, one step.
  EXPECT_EQ(run.At(hunt, 8.7), 0);
  EXPECT_EQ(run.At(hunt, 9.5), 1);
  EXPECT_EQ(run.At(hunt, 10.5), 2);
  EXPECT_EQ(run.At(hunt, 11.5), 3);

  // Handed in: 150 coins and a level's worth of experience, once.
  EXPECT_EQ(run.At(cash, 11.9), 120);
  EXPECT_EQ(run.At(level, 11.9), 2);
  EXPECT_EQ(run.At(hunt, 13.0), 13);
  EXPECT_EQ(run.At(cash, 13.0), 270);
  EXPECT_EQ(run.At(level, 13.0), 3);
  EXPECT_EQ(run.At(cash, 16.0), 270) << "nothing pays twice";
  EXPECT_EQ(run.At("Elder Maren:QuestTriggerC.questStep", 13.0), 1) << "on to her next quest";
  EXPECT_EQ(run.At(stacks, 13.0)[0], 4) << "two potions of the reward";

  // Osk's first page types while the game stands still.
  EXPECT_EQ(run.At("Osk:DialogueC.begin", 16.2), true);
  const std::string typed = run.At("Osk:DialogueC.str", 16.2)[0];
  EXPECT_FALSE(typed.empty());
  EXPECT_LT(typed.size(), std::string("Osk: Welcome to my stall, friend!").size());
  // Her last page opens her stall; "Buy" shows her potions.
  EXPECT_EQ(run.At("Osk:ShopC.menu", 17.5), true);
  const Json& shop = run.At("gui", 17.75);
  EXPECT_TRUE(Drew(shop, "Box", {260, 140, 280, 285}, "Shop")) << shop.dump();
  EXPECT_TRUE(Drew(shop, "Label", {280, 395, 150, 50}, "$ 270"));
  EXPECT_FALSE(Drew(shop, "Button", {510, 540, 260, 80})) << "no talk button over her stall";

  // A potion for 30 and two herbs for 8 each; the last mana potion sold for 20 packs the bag.
  EXPECT_EQ(run.At(cash, 19.6), 224);
  EXPECT_EQ(run.At(slots, 19.6), Json({1, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run.At(stacks, 19.6), Json({5, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run.At(cash, 22.3), 244);
  EXPECT_EQ(run.At(slots, 22.3), Json({1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The workbench: two herbs make a potion.
  const Json& bench = run.At("gui", 28.3);
  EXPECT_TRUE(Drew(bench, "Box", {440, 70, 400, 300}, "Health Potion")) << bench.dump();
  EXPECT_TRUE(Drew(bench, "Button", {580, 270, 120, 50}, "Craft"));
  EXPECT_TRUE(Drew(bench, "Label", {460, 150, 500, 100}, "Healing Herb"));
  EXPECT_EQ(run.At("Workbench:CraftingC.showError", 28.3), "You Got Health Potion");
  EXPECT_EQ(run.At(slots, 28.3), Json({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run.At(stacks, 28.3)[0], 6);
}

}  // namespace
