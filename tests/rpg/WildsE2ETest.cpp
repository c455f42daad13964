// The wilds played through the runner as a player would: walk out of the camp over a potion and
// a sword, open the bag with "i", wear the sword and drink the potion, fight the wolf on the
// path until the level-up teaches a skill, put it on the second shortcut in the skill window,
// choose that shortcut with "2" and cast it with "Fire2".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/RunCommand.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/rpg/WildsRun.h"

namespace {

using rpgtest::Drew;
using rpgtest::Json;
using rpgtest::WildsRun;

TEST(WildsE2ETest, TheLevelSelectLeadsThere) {
  std::ostringstream out, err;
  const st::coretest::TempDir dir;
  const std::string input =
      dir.Write("click.json", R"([{"t": 0.3, "click": [1020, 585]}])").string();
  ASSERT_EQ(st::RunCommand({"LevelSelect", "--seconds", "1", "--input", input}, out, err), 0)
      << err.str();
  EXPECT_NE(out.str().find(R"("scene":"Wilds")"), std::string::npos) << out.str();
}

TEST(WildsE2ETest, PickUpEquipDrinkLevelUpLearnAndCast) {
  WildsRun run("e2e_wilds.json", 19, {"gui", "Grumblor:InventoryC.itemSlot", "Grumblor:InventoryC.itemQuantity",
           "Grumblor:InventoryC.equipment", "Grumblor:InventoryC.weaponEquip",
           "Grumblor:InventoryC.weapon[0]", "Grumblor:InventoryC.menu",
           "Grumblor:AttackTriggerC.attackPrefab", "Grumblor:AttackTriggerC.manaCost",
           "Grumblor:StatusC.addAtk", "Grumblor:StatusC.health", "Grumblor:StatusC.level",
           "Grumblor:StatusC.mana", "Grumblor:StatusC.brave", "Grumblor:SkillWindowC.skill",
           "Grumblor:SkillWindowC.showSkillLearned", "Monsters/Alpha Wolf.active"});
  ASSERT_EQ(run.status, 0) << run.error;

  // Out of the camp: a third potion on the two in the bag, the sword beside the vest.
  EXPECT_EQ(run.At("Grumblor:InventoryC.itemSlot", 3.0)[0], 1);
  EXPECT_EQ(run.At("Grumblor:InventoryC.itemQuantity", 3.0)[0], 3);
  EXPECT_EQ(run.At("Grumblor:InventoryC.equipment", 3.0), Json({6, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run.At("Grumblor:StatusC.addAtk", 3.0), 20);
  EXPECT_EQ(run.At("Grumblor:StatusC.health", 3.0), 280);

  // "i" opened the bag: its buttons where the player sees them.
  EXPECT_EQ(run.At("Grumblor:InventoryC.menu", 3.25), true);
  const Json& items = run.At("gui", 3.25);
  EXPECT_TRUE(Drew(items, "Window", {260, 140, 280, 385}, "Items")) << items.dump();
  EXPECT_TRUE(Drew(items, "Button", {510, 142, 30, 30}, "X"));
  EXPECT_TRUE(Drew(items, "Button", {290, 255, 50, 50}));  // item slot 0
  EXPECT_TRUE(Drew(items, "Button", {470, 435, 50, 50}));  // item slot 15
  EXPECT_TRUE(Drew(items, "Label", {330, 290, 20, 20}, "3"));
  EXPECT_TRUE(Drew(items, "Button", {210, 245, 50, 100}, "Item"));
  EXPECT_TRUE(Drew(items, "Button", {210, 365, 50, 100}, "Equip"));
  EXPECT_TRUE(Drew(items, "Label", {280, 495, 150, 50}, "$ 120"));
  const Json& gear = run.At("gui", 3.6);
  EXPECT_TRUE(Drew(gear, "Window", {260, 140, 280, 385}, "Equipment")) << gear.dump();
  EXPECT_TRUE(Drew(gear, "Button", {360, 255, 50, 50}));  // the worn weapon
  EXPECT_TRUE(Drew(gear, "Button", {350, 375, 50, 50}));  // equipment slot 1: the sword

  // The worn sword cannot come off here; a click on it shows what it is.
  const Json& worn = run.At("gui", 4.0);
  EXPECT_TRUE(Drew(worn, "Box", {280, 170, 240, 60}, "Bronze Sword\n\nA broad bronze blade. ATK +8."))
      << worn.dump();

  // The sword worn: the attack controller strikes with it and the attack rose by its 8.
  EXPECT_EQ(run.At("Grumblor:InventoryC.weaponEquip", 4.0), 1);
  EXPECT_EQ(run.At("Grumblor:InventoryC.equipment", 4.0), Json({6, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(run.At("Grumblor:InventoryC.weapon[0]", 4.0), "Grumblor/ArmR/SwordModel");
  EXPECT_EQ(run.At("Grumblor:AttackTriggerC.attackPrefab", 4.0), "@template:SwordHit");
  EXPECT_EQ(run.At("Grumblor:StatusC.addAtk", 4.0), 28);
  // A potion drunk: health up by its 80, one potion fewer.
  EXPECT_EQ(run.At("Grumblor:StatusC.health", 4.6), 360);
  EXPECT_EQ(run.At("Grumblor:InventoryC.itemQuantity", 4.6)[0], 2);
  EXPECT_EQ(run.At("Grumblor:InventoryC.menu", 5.0), false);

  // The wolf falls; its experience is a level, and the level teaches Mend.
  EXPECT_EQ(run.At("Monsters/Alpha Wolf.active", 14.5), nullptr) << "the wolf is gone";
  EXPECT_EQ(run.At("Grumblor:StatusC.level", 14.5), 2);
  EXPECT_EQ(run.At("Grumblor:SkillWindowC.showSkillLearned", 14.5), true);
  EXPECT_TRUE(Drew(run.At("gui", 14.5), "Label", {590, 85, 400, 50}, "You Learned  Mend"));

  // Mend on the second shortcut, chosen with "2" and cast with "Fire2": the brave buff runs and
  // the mana is spent.
  EXPECT_EQ(run.At("Grumblor:SkillWindowC.skill", 16.2), Json({1, 2, 0}));
  EXPECT_EQ(run.At("Grumblor:AttackTriggerC.manaCost", 16.2), Json({20, 30, 0}));
  const double manaBefore = run.At("Grumblor:StatusC.mana", 16.5).get<double>();
  EXPECT_EQ(run.At("Grumblor:StatusC.brave", 18.5), true);
  EXPECT_NEAR(run.At("Grumblor:StatusC.mana", 18.5).get<double>(), manaBefore - 30, 0.5);
  EXPECT_EQ(run.At("Grumblor:StatusC.addAtk", 18.5), 28 + 15);
  EXPECT_TRUE(Drew(run.At("gui", 18.5), "Texture", {30, 200, 60, 60})) << "the brave icon";
  // The status window, with the five points of the new level to spend.
  const Json& status = run.At("gui", 18.8);
  EXPECT_TRUE(Drew(status, "Window", {180, 170, 240, 320}, "Status"));
  EXPECT_TRUE(Drew(status, "Label", {275, 450, 100, 50}, "5"));
  EXPECT_TRUE(Drew(status, "Button", {380, 240, 25, 25}, "+"));
}

}  // namespace
