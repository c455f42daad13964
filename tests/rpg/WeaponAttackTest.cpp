// A worn weapon arms the attack controller and the creature animation: its hit object, combo,
// movement while attacking, timing and clips; taking it off gives the bare hands back.
#include <gtest/gtest.h>

#include "game/player/PlayerMecanimAnimationC.h"
#include "host/anim/Animator.h"
#include "tests/rpg/FighterTestSupport.h"

namespace {

using rpgtest::ClipName;
using rpgtest::Fighter;

constexpr int kClaws = 1, kShell = 2, kStick = 3;
constexpr int kOutsideTheBag = 13;

TEST(WeaponAttackTest, TheClawsArmTheAttackControllerAndTheClips) {
  Fighter fighter;
  AttackTriggerC& attack = *fighter.attack;
  fighter.inventory->EquipItem(kClaws, kOutsideTheBag);
  EXPECT_EQ(attack.attackPrefab.name(), "BigSwipe");
  ASSERT_EQ(attack.attackCombo.size(), 3u);
  EXPECT_EQ(ClipName(attack.attackCombo[0]), "creature_slam1");
  EXPECT_EQ(ClipName(attack.attackCombo[1]), "creature_slam2");
  EXPECT_FALSE(attack.attackCombo[2]);
  EXPECT_EQ(attack.whileAttack, AttackTriggerC::whileAtk::Immobile);
  EXPECT_FLOAT_EQ(attack.attackSpeed, 0.3f);
  EXPECT_FLOAT_EQ(attack.atkDelay1, 0.2f);
  EXPECT_EQ(ClipName(fighter.animation->idle), "creature_walk");
  EXPECT_EQ(ClipName(fighter.animation->run), "creature_jump");
  EXPECT_EQ(ClipName(fighter.animation->walk), "creature_walk") << "no walk clip to replace";
  EXPECT_EQ(fighter.status->addAtk, 20 + 12);

  // Armour changes the defence, not the attack.
  fighter.inventory->EquipItem(kShell, kOutsideTheBag);
  EXPECT_EQ(attack.attackPrefab.name(), "BigSwipe");
  EXPECT_EQ(ClipName(attack.attackCombo[0]), "creature_slam1");
  EXPECT_EQ(fighter.status->addDef, 8);

  // Off again: the bare hands strike, the weapon's clips stay.
  fighter.inventory->UnEquip(kClaws);
  EXPECT_EQ(attack.attackPrefab.name(), "Swipe");
  EXPECT_EQ(ClipName(attack.attackCombo[0]), "creature_slam1");
  EXPECT_EQ(fighter.status->addAtk, 20);
}

TEST(WeaponAttackTest, AWeaponWithoutACombo) {
  Fighter fighter;
  fighter.inventory->EquipItem(kStick, kOutsideTheBag);
  // Named clips: a weapon without a first combo clip keeps the controller's combo and timing.
  EXPECT_EQ(ClipName(fighter.attack->attackCombo[0]), "creature_claw1");
  EXPECT_EQ(fighter.attack->whileAttack, AttackTriggerC::whileAtk::MeleeFwd);
  EXPECT_EQ(fighter.attack->attackPrefab.name(), "Swipe") << "it has no hit object of its own";
  EXPECT_EQ(fighter.status->addAtk, 22);
}

TEST(WeaponAttackTest, TheAnimatorGetsTheWeaponType) {
  Fighter fighter("Params");
  fighter.inventory->EquipItem(kClaws, kOutsideTheBag);
  AttackTriggerC& attack = *fighter.attack;
  EXPECT_EQ(ClipName(attack.attackCombo[0]), "creature_slam1");
  EXPECT_EQ(attack.whileAttack, AttackTriggerC::whileAtk::Immobile);
  EXPECT_FLOAT_EQ(attack.attackSpeed, 0.3f);
  EXPECT_FLOAT_EQ(attack.atkDelay1, 0.2f);
  EXPECT_EQ(fighter.object->GetComponent<st::Animator>()->GetInteger("weaponType"), 2);
  // In this mode every weapon hands its combo over, even an empty one.
  fighter.inventory->EquipItem(kStick, kOutsideTheBag);
  EXPECT_FALSE(attack.attackCombo[0]);
  EXPECT_EQ(attack.whileAttack, AttackTriggerC::whileAtk::WalkFree);
  EXPECT_EQ(fighter.object->GetComponent<st::Animator>()->GetInteger("weaponType"), 0);
}

TEST(WeaponAttackTest, AnAttackStartedAfterEquippingHitsHarder) {
  Fighter fighter;
  fighter.inventory->EquipItem(kClaws, kOutsideTheBag);
  fighter.engine.input().SetKey("r", true);
  fighter.Seconds(0.3f);
  fighter.engine.input().SetKey("r", false);
  EXPECT_EQ(fighter.attack->str, 32);
  st::SceneObject* hit = fighter.engine.Find("BigSwipe");
  ASSERT_TRUE(hit) << "the claws' hit object was struck";
}

}  // namespace
