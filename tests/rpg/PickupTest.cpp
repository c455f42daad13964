// Pick-ups: walking into an item, a piece of equipment or cash, the notice, a full bag, and a
// pick-up that lies too long.
#include <gtest/gtest.h>

#include "game/combat/DamagePopupC.h"
#include "tests/rpg/FighterTestSupport.h"

namespace {

using rpgtest::Fighter;
using rpgtest::Gear;
using rpgtest::Items;

TEST(PickupTest, AnItemGoesIntoTheBagWithANotice) {
  Fighter fighter;
  fighter.WalkTo("PotionPickup");
  EXPECT_EQ(fighter.inventory->itemSlot, Items({1}));
  // The pick-up holds two potions, and they fill one slot as a stack of 2, not two slots.
  EXPECT_EQ(fighter.inventory->itemQuantity, Items({2}));
  EXPECT_FALSE(fighter.engine.FindByPath("PotionPickup"));
  // The notice is the same kind of popup that shows damage, with words in place of a number.
  st::SceneObject* notice = fighter.engine.Find("Number");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->GetComponent<DamagePopupC>()->damage, "Potion x2");

  fighter.WalkTo("ClawPickup");
  EXPECT_EQ(fighter.inventory->equipment, Gear({1}));
}

TEST(PickupTest, AFullBagLeavesItLying) {
  Fighter fighter;
  // All eight places are taken by a piece other than the claw's, so a claw squeezed in would show.
  fighter.inventory->equipment = Gear({3, 3, 3, 3, 3, 3, 3, 3});
  fighter.WalkTo("ClawPickup");
  EXPECT_TRUE(fighter.Logged("Full"));
  EXPECT_TRUE(fighter.engine.FindByPath("ClawPickup"));
  // Room made, and the next time the fighter comes by it is taken.
  fighter.inventory->RemoveEquipment(3);
  // The fighter still stands at the pick-up after the refusal. He has to step away, and time has
  // to pass, before walking in again can count as a new contact.
  fighter.object->transform().SetPosition({0, 0.05f, 0});
  fighter.Seconds(0.1f);
  fighter.WalkTo("ClawPickup");
  EXPECT_FALSE(fighter.engine.FindByPath("ClawPickup"));
  // Only one of the eight equal pieces was removed, and the new one lands at the end behind the
  // other seven.
  EXPECT_EQ(fighter.inventory->equipment, Gear({3, 3, 3, 3, 3, 3, 3, 1}));
}

TEST(PickupTest, CashOfTenToFortyNineTakesTheWholePurse) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Fighter fighter;
    fighter.engine.random().Seed(seed);
    fighter.WalkTo("Purse/Bag");
    // A fighter starts with 500, so the rest came from the purse.
    const int gained = fighter.inventory->cash - 500;
    EXPECT_GE(gained, 10);
    EXPECT_LE(gained, 49);
    // The fighter touched the child "Bag", yet the whole "Purse" has to go.
    EXPECT_FALSE(fighter.engine.FindByPath("Purse"));
    st::SceneObject* notice = fighter.engine.Find("Number");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetComponent<DamagePopupC>()->damage, "Money " + std::to_string(gained));
  }
}

TEST(PickupTest, APickUpInAFolderTakesOnlyItself) {
  Fighter fighter;
  fighter.WalkTo("Loot/Ring");
  EXPECT_EQ(fighter.inventory->itemSlot, Items({2}));
  EXPECT_FALSE(fighter.engine.FindByPath("Loot/Ring"));
  // Here the parent is only a folder, so unlike the purse it must survive together with the other
  // pick-up in it.
  EXPECT_TRUE(fighter.engine.FindByPath("Loot/Gem"));
}

TEST(PickupTest, OneLeftLyingGoesAfterItsDuration) {
  Fighter fighter;
  // The checks at 29.5 and 30.5 seconds enclose the moment the pick-up disappears.
  fighter.Seconds(29.5f);
  EXPECT_TRUE(fighter.engine.FindByPath("PotionPickup"));
  fighter.Seconds(1);
  EXPECT_FALSE(fighter.engine.FindByPath("PotionPickup"));
  EXPECT_TRUE(fighter.engine.FindByPath("ClawPickup")) << "a duration of 0 keeps it";
}

}  // namespace
