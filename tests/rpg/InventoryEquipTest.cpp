// Equipping and unequipping: the worn ids, the bag, the bonuses in StatusC and the weapon model
// in the hands.
#include <gtest/gtest.h>

#include "tests/rpg/RpgTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Hero;

// Equipment of rpg_inventory.json.
constexpr int kSword = 1, kAxe = 2, kLeather = 3, kRobe = 4, kStaff = 5;
// This is 13, beyond the last slot index of 7. It tells EquipItem that the piece doesn't come from
// the bag, so no slot is checked or emptied.
constexpr int kOutsideTheBag = 8 + 5;

TEST(InventoryEquipTest, BonusesAreTheSumOfWeaponAndArmour) {
  struct Case {
    const char* what;
    // What the hero wears, with 0 for nothing, and the attack buff running at the time.
    int weapon, armour, buffAtk;
    // The first four are sums over the weapon and the armour: the axe's 2 and the leather's 5 give
    // a defence of 7. The last two add the hero's base, and addAtk the buff as well: 10 + 11 + 7 =
    // 28 for the sword and leather under a buff of 7.
    int weaponAtk, addDef, weaponMatk, addMdef, addAtk, addMatk;
  };
  // The hero's base: atk 10, matk 4.
  const Case cases[] = {
      {"nothing worn", 0, 0, 0, 0, 0, 0, 0, 10, 4},
      {"a sword", kSword, 0, 0, 10, 0, 0, 0, 20, 4},
      {"an axe and leather", kAxe, kLeather, 0, 16, 7, 0, 2, 26, 4},
      {"a staff and a robe", kStaff, kRobe, 0, 3, 0, 20, 6, 13, 24},
      {"a running brave buff counts too", kSword, kLeather, 7, 11, 5, 0, 2, 28, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    // The buff is set before anything is worn, and no frame runs before the checks, so EquipItem
    // itself has to bring the sums up to date.
    hero.status->buffAtk = c.buffAtk;
    // An id of 0 makes EquipItem return without a change, which lets the rows with an empty hand
    // or no armour use the same two calls.
    hero.inventory->EquipItem(c.weapon, kOutsideTheBag);
    hero.inventory->EquipItem(c.armour, kOutsideTheBag);
    EXPECT_EQ(hero.status->weaponAtk, c.weaponAtk);
    EXPECT_EQ(hero.status->addDef, c.addDef);
    EXPECT_EQ(hero.status->weaponMatk, c.weaponMatk);
    EXPECT_EQ(hero.status->addMdef, c.addMdef);
    EXPECT_EQ(hero.status->addAtk, c.addAtk);
    EXPECT_EQ(hero.status->addMatk, c.addMatk);
    EXPECT_EQ(hero.inventory->equipment, Gear({})) << "nothing came from the bag or went to it";
  }
}

TEST(InventoryEquipTest, TheWornItemGoesBackToTheBag) {
  struct Case {
    const char* what;
    std::array<int32_t, 8> bag;
    int weapon, armour;
    // The id to wear and the bag slot it is taken from. The two must agree, otherwise the call is
    // refused and only logged.
    int id, slot;
    std::array<int32_t, 8> wantBag;
    int wantWeapon, wantArmour;
    const char* log;
  };
  // In the first case the axe leaves slot 1, the bag packs to leather and robe, and the sword that
  // was worn goes in behind them. From outside a full bag there is no slot for the worn piece, so
  // the swap is refused and the sword stays on. Wearing again what is already worn must not put a
  // second copy in the bag.
  const Case cases[] = {
      {"a weapon over a worn one", Gear({kLeather, kAxe, kRobe}), kSword, 0, kAxe, 1,
       Gear({kLeather, kRobe, kSword}), kAxe, 0, nullptr},
      {"armour over worn armour", Gear({kRobe}), kSword, kLeather, kRobe, 0, Gear({kLeather}),
       kSword, kRobe, nullptr},
      {"nothing worn before", Gear({kSword, kRobe}), 0, 0, kSword, 0, Gear({kRobe}), kSword, 0,
       nullptr},
      {"from outside the bag", Gear({kRobe}), 0, 0, kAxe, kOutsideTheBag, Gear({kRobe}), kAxe, 0,
       nullptr},
      {"from outside a full bag, with a weapon worn",
       Gear({kRobe, kRobe, kRobe, kRobe, kRobe, kRobe, kRobe, kRobe}), kSword, 0, kAxe,
       kOutsideTheBag, Gear({kRobe, kRobe, kRobe, kRobe, kRobe, kRobe, kRobe, kRobe}), kSword, 0,
       "Full"},
      {"again what is worn, from outside the bag", Gear({}), kAxe, 0, kAxe, kOutsideTheBag,
       Gear({}), kAxe, 0, nullptr},
      {"a slot that holds something else", Gear({kRobe, kAxe}), 0, 0, kSword, 1,
       Gear({kRobe, kAxe}), 0, 0, "InventoryC on Hero: equipment slot 1 does not hold 1"},
      {"equipment the database lacks", Gear({}), 0, 0, 9, kOutsideTheBag, Gear({}), 0, 0,
       "InventoryC on Hero: there is no equipment 9 to wear"},
      {"the blank id", Gear({kAxe}), kSword, 0, 0, 0, Gear({kAxe}), kSword, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    InventoryC& inventory = *hero.inventory;
    // The fields are written directly instead of through EquipItem, so the log is still empty when
    // the call under test is made.
    inventory.equipment = c.bag;
    inventory.weaponEquip = c.weapon;
    inventory.armorEquip = c.armour;
    inventory.EquipItem(c.id, c.slot);
    EXPECT_EQ(inventory.equipment, c.wantBag);
    EXPECT_EQ(inventory.weaponEquip, c.wantWeapon);
    EXPECT_EQ(inventory.armorEquip, c.wantArmour);
    if (c.log) EXPECT_TRUE(hero.Logged(c.log)) << c.log;
    else EXPECT_TRUE(hero.engine.log().lines().empty()) << hero.engine.log().lines().front();
  }
}

TEST(InventoryEquipTest, AWeaponModelReplacesTheMountsInTheHands) {
  Hero hero;
  InventoryC& inventory = *hero.inventory;
  // Plain pointers to the two mounts, kept only to compare identities while armour is put on. They
  // aren't used after the sword replaces the mounts.
  st::SceneObject* right = inventory.weapon[0].get();
  st::SceneObject* left = inventory.weapon[1].get();

  // Armour leaves the hands alone.
  inventory.EquipItem(kLeather, kOutsideTheBag);
  EXPECT_EQ(inventory.weapon[0].get(), right);
  EXPECT_EQ(inventory.weapon[1].get(), left);

  // The sword takes every mount: each hand holds a clone of its model where the mount was.
  inventory.EquipItem(kSword, kOutsideTheBag);
  hero.Frame();
  ASSERT_TRUE(inventory.weapon[0] && inventory.weapon[1]);
  EXPECT_EQ(inventory.weapon[0]->path(), "Hero/HandR/SwordModel");
  EXPECT_EQ(inventory.weapon[1]->path(), "Hero/HandL/SwordModel");
  EXPECT_EQ(inventory.weapon[0]->transform().position(), (st::Vec3{1, 1, 0}));
  EXPECT_EQ(hero.engine.FindByPath("Hero/HandR/Mount"), nullptr) << "the old mount is gone";
  EXPECT_TRUE(inventory.weapon[1]->activeSelf());

  // The axe takes the first mount only and hides the other.
  inventory.EquipItem(kAxe, kOutsideTheBag);
  hero.Frame();
  EXPECT_EQ(inventory.weapon[0]->path(), "Hero/HandR/AxeModel");
  // The hidden hand keeps its sword model instead of being emptied, so weapon[1] still refers to
  // an object.
  EXPECT_EQ(inventory.weapon[1]->path(), "Hero/HandL/SwordModel");
  EXPECT_FALSE(inventory.weapon[1]->activeSelf());
  // The axe came from outside the bag, but the sword it replaced still went into the first free
  // slot.
  EXPECT_EQ(inventory.equipment, Gear({kSword}));

  // The staff has no model: the axe stays in the hand.
  inventory.EquipItem(kStaff, kOutsideTheBag);
  hero.Frame();
  // What the hands show can therefore differ from the weapon worn, and the model can't be used to
  // tell which one that is.
  EXPECT_EQ(inventory.weapon[0]->path(), "Hero/HandR/AxeModel");
  EXPECT_TRUE(inventory.weapon[0]->activeSelf());
}

TEST(InventoryEquipTest, UnequippingNeedsRoomInTheBag) {
  struct Case {
    const char* what;
    std::array<int32_t, 8> bag;
    int id;
    std::array<int32_t, 8> wantBag;
    // The defence of 5 comes from the leather alone, so it falls to 0 only when the armour comes
    // off.
    int wantWeapon, wantArmour, wantAddDef;
  };
  // Worn: the sword and leather (defence 5).
  const Case cases[] = {
      {"the weapon", Gear({kRobe}), kSword, Gear({kRobe, kSword}), 0, kLeather, 5},
      {"the armour", Gear({}), kLeather, Gear({kLeather}), kSword, 0, 0},
      {"a full bag keeps it on", Gear({1, 2, 3, 4, 5, 1, 2, 3}), kSword,
       Gear({1, 2, 3, 4, 5, 1, 2, 3}), kSword, kLeather, 5},
      {"something not worn", Gear({}), kAxe, Gear({}), kSword, kLeather, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    InventoryC& inventory = *hero.inventory;
    inventory.EquipItem(kSword, kOutsideTheBag);
    inventory.EquipItem(kLeather, kOutsideTheBag);
    hero.Frame();
    // The bag is overwritten only after both pieces are on, so it holds exactly what the case asks
    // for when UnEquip looks for room.
    inventory.equipment = c.bag;
    // UnEquip takes an id and finds out whether it is the worn weapon or the worn armour. An id
    // that is neither changes nothing, and neither does a full bag, so a piece is never lost.
    inventory.UnEquip(c.id);
    EXPECT_EQ(inventory.equipment, c.wantBag);
    EXPECT_EQ(inventory.weaponEquip, c.wantWeapon);
    EXPECT_EQ(inventory.armorEquip, c.wantArmour);
    EXPECT_EQ(hero.status->addDef, c.wantAddDef);
    // Only taking the weapon off hides the hands. Removing the armour leaves the model showing.
    EXPECT_EQ(inventory.weapon[0]->activeSelf(), c.wantWeapon != 0) << "the hands hold it";
  }
}

TEST(InventoryEquipTest, AWeaponWithoutAModelNeverTakesTheArmourOff) {
  Hero hero;
  InventoryC& inventory = *hero.inventory;
  inventory.EquipItem(kStaff, kOutsideTheBag);
  inventory.EquipItem(kRobe, kOutsideTheBag);
  // The staff has no model to go by, so the worn ids must decide which piece comes off. Of the 20
  // magic attack the staff and robe give together, the staff's 12 go and the robe's 8 remain.
  inventory.UnEquip(kStaff);
  EXPECT_EQ(inventory.weaponEquip, 0);
  EXPECT_EQ(inventory.armorEquip, kRobe);
  EXPECT_EQ(inventory.equipment, Gear({kStaff}));
  EXPECT_EQ(hero.status->weaponMatk, 8) << "the robe's magic attack stays";
}

TEST(InventoryEquipTest, RemoveWeaponMeshHidesTheHands) {
  Hero hero;
  hero.inventory->RemoveWeaponMesh();
  // The objects are switched off and not destroyed, so both references can still be followed here.
  EXPECT_FALSE(hero.inventory->weapon[0]->activeSelf());
  EXPECT_FALSE(hero.inventory->weapon[1]->activeSelf());
  EXPECT_EQ(hero.inventory->weaponEquip, 0);
}

TEST(InventoryEquipTest, NewRecordsHoldTheirDefaults) {
  // A record built without a scene or database, so the values checked are those the type itself
  // starts with.
  const ItemDataC::Equip equip;
  EXPECT_EQ(equip.EquipmentType, ItemDataC::Equip::EqType::Weapon);
  EXPECT_EQ(equip.attack, 5);
  EXPECT_EQ(equip.price, 10);
  EXPECT_TRUE(equip.assignAllWeapon);
  EXPECT_FLOAT_EQ(equip.attackSpeed, 0.18f);
  EXPECT_FLOAT_EQ(equip.attackDelay, 0.12f);
  EXPECT_EQ(equip.attackCombo.size(), 3u);
  const ItemDataC data;
  EXPECT_EQ(data.usableItem.size(), 3u);
  EXPECT_EQ(data.equipment.size(), 3u);
  // An id outside the database reads as nothing at all, not as a fresh record's attack of 5.
  EXPECT_EQ(data.EquipmentAt(7).attack, 0);
  // -1 tests the lower end of the range, as 7 tests the upper end of a list of three.
  EXPECT_EQ(data.UsableAt(-1).hpRecover, 0);
}

}  // namespace
